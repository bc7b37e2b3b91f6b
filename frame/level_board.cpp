/*
 * Builds the pull-up level board from fixed tables and runs it. The tables are expanded once into
 * a list of buttons, each with its scene, record number and two resting places. The build turns
 * that list into stage nodes, kept by name for lookup and, where they slide, with both places.
 * Raising reloads the progress files into the frame, then gilds buttons and checks the unlock
 * rules against those values, so the reload must come first. Rules that hold swap locked twins for
 * buttons from short timers.
 */
#include "frame/level_board.hpp"

#include "frame/frame.hpp"
#include "frame/mascot.hpp"

namespace frame {

namespace {

using engine::Node;
using engine::Point;
using engine::Touch;

// Sizes are before scaling. A level button draws at 160 x 0.7 = 112 by about 80 points, its twin
// at 113 x 0.95, about 107 by 79, so a swap hardly changes what the slot covers.
constexpr double kButtonW = 160, kButtonH = 114, kButtonScale = 0.7;
constexpr double kTwinW = 113, kTwinH = 83, kTwinScale = 0.95;
constexpr double kSmallW = 120, kSmallH = 90;
constexpr double kReviewX = 1290;
constexpr engine::Transition kFade{engine::TransitionKind::Fade, 500};

// Columns count from 1: column 1 gives 300, column 9 gives 1180. A tenth would fall on 1290, which
// is `kReviewX`, so a review button continues its row.
double slotX(int column) { return 300 + 110 * (column - 1); }

// One row of the board as it is made. `digit` is the row digit of the button names.
struct RowLayout {
    int digit;
    // Centre heights, lowered and raised. The special row stands fourth when lowered (1265) but
    // last when raised (705), so it crosses rows 4 and 5 during the slide.
    double slotDown, slotUp;
    // The column is appended to this prefix, whose digit need not match the row's: Button21 enters
    // "index31" and Button73 enters "index83".
    const char* scenePrefix;
    // The record is this base plus the column: row 3, column 4 gives 30 + 4 = 34. Nine columns
    // leave 10, 30 and 40 free for the reviews.
    int recordBase;
    bool locked;  // rows whose buttons wait behind locked twins
};

// Rows in drawing order: 1, 2, 3, special, 4, 5.
// clang-format off
const RowLayout kRows[] = {
    // digit  slotDown  slotUp  scenePrefix  recordBase  locked
    {1,       950,      200,    "index1",    0,          false},
    {2,       1055,     300,    "index3",    20,         false},
    {3,       1160,     400,    "index7",    30,         false},
    {7,       1265,     705,    "index8",    70,         true},
    {4,       1370,     500,    "index4",    40,         true},
    {5,       1475,     600,    "index5",    50,         true},
};
// clang-format on

struct ReviewLayout {
    // Matched against `RowLayout::digit`; it decides after which row the button is made and which
    // heights it takes.
    int row;
    const char* name;
    const char* normal;
    const char* pressed;
    // "Button31b" belongs to the row 2 review, yet row 3 would generate the same name for Button31
    // if that row were locked. Names are lookup keys, so two objects must not share one.
    const char* twin;
    const char* twinFile;
    const char* scene;
    int record;
};

const ReviewLayout kReviews[] = {
    {.row = 1,
     .name = "Button11end",
     .normal = "test1.png",
     .pressed = "test2.png",
     .twin = "Button11b",
     .twinFile = "test1b.png",
     .scene = "index11end",
     .record = 10},
    {.row = 2,
     .name = "Button31end",
     .normal = "test21.png",
     .pressed = "test22.png",
     .twin = "Button31b",
     .twinFile = "test22b.png",
     .scene = "index31end",
     .record = 30},
    {.row = 3,
     .name = "Button713end",
     .normal = "test3.png",
     .pressed = "test32.png",
     .twin = "Button713b",
     .twinFile = "test3b.png",
     .scene = "index713end",
     .record = 40},
};

// The special row's pictures carry stems of their own.
const char* const kSpecialStems[9] = {"p310", "p311", "p3121", "p313", "p314", "p315", "p316", "p317", "p318"};

struct LabelLayout {
    const char* name;
    double w, h;
    Point down, up;
};

// Row labels and the special row's strip, in drawing order.
const LabelLayout kLabels[] = {
    {"unit1", 138, 90, {150, 950}, {150, 200}},      {"unit2", 138, 90, {150, 1050}, {150, 300}},
    {"unit3", 138, 90, {150, 1150}, {150, 400}},     {"unit4", 138, 90, {150, 1350}, {150, 500}},
    {"unit5", 138, 90, {150, 1450}, {150, 600}},     {"unitsp", 138, 90, {150, 1250}, {150, 705}},
    {"unitback", 1040, 90, {740, 1250}, {740, 705}},
};

struct UnlockRule {
    // The rule holds when all of these are passed.
    std::vector<int> records;
    // Each batch is one 1 ms timer; the first one marks the rule done.
    std::vector<std::vector<std::pair<std::string, std::string>>> batches;  // (twin, button)
};

std::vector<int> span(int first, int last) {
    std::vector<int> r;
    for (int k = first; k <= last; ++k) r.push_back(k);
    return r;
}

std::vector<int> plus(std::vector<int> v, int k) {
    v.push_back(k);
    return v;
}

// Pairs a row's buttons with their twins, three to a batch: for row 4 the batches cover columns 1
// to 3, 4 to 6 and 7 to 9. The "b" ending must match the twin names made in `levelButtonRows`.
UnlockRule rowRule(std::vector<int> records, int rowDigit) {
    UnlockRule r{std::move(records), {}};
    for (int first = 1; first <= 7; first += 3) {
        std::vector<std::pair<std::string, std::string>> batch;
        for (int c = first; c < first + 3; ++c) {
            const std::string button = "Button" + std::to_string(rowDigit) + std::to_string(c);
            batch.push_back({button + "b", button});
        }
        r.batches.push_back(batch);
    }
    return r;
}

// The rules chain through the records: review 10 needs 1 to 9, review 30 needs 21 to 29 and 10,
// review 40 needs 31 to 39 and 30. Row 4 then needs 40, row 5 needs 41 to 49, the special row 51
// to 59. A rule's position is its index in `unlockDone_`, so the count must agree with
// `kUnlockRules`.
const std::vector<UnlockRule>& unlockRules() {
    static const std::vector<UnlockRule> rules = {
        {span(1, 9), {{{"Button11b", "Button11end"}}}},
        {plus(span(21, 29), 10), {{{"Button31b", "Button31end"}}}},
        {plus(span(31, 39), 30), {{{"Button713b", "Button713end"}}}},
        rowRule({40}, 4),
        rowRule(span(41, 49), 5),
        rowRule(span(51, 59), 7),
    };
    return rules;
}

// The order in which raising the board reads the records and gilds their buttons.
const std::vector<int>& reloadOrder() {
    // 10 + 20 + 9 + 9 + 9 = 57 numbers. Each must have a button in `levelButtonRows`, because
    // `totalup` looks up the button of every passed one.
    static const std::vector<int> order = [] {
        std::vector<int> o = span(1, 10);
        for (auto part : {span(21, 40), span(71, 79), span(51, 59), span(41, 49)})
            o.insert(o.end(), part.begin(), part.end());
        return o;
    }();
    return order;
}

}  // namespace

const std::vector<LevelButtonRow>& levelButtonRows() {
    // Holds names and places but no nodes, so successive boards can share it.
    static const std::vector<LevelButtonRow> rows = [] {
        std::vector<LevelButtonRow> out;
        for (const RowLayout& r : kRows) {
            for (int c = 1; c <= 9; ++c) {
                LevelButtonRow b;
                const std::string digits = std::to_string(r.digit) + std::to_string(c);
                b.name = "Button" + digits;
                // Suffixes go straight onto the stem: special column 3 uses "p3121.png",
                // "p31212.png" and "p3121b.png".
                const std::string stem = r.digit == 7 ? kSpecialStems[c - 1] : "p" + digits;
                b.normal = stem + ".png";
                b.pressed = stem + "2.png";
                if (r.locked) {
                    b.twin = b.name + "b";
                    b.twinFile = stem + "b.png";
                }
                b.scene = r.scenePrefix + std::to_string(c);
                b.record = r.recordBase + c;
                b.place = {{slotX(c), r.slotDown}, {slotX(c), r.slotUp}};
                b.shownAtStart = !r.locked;
                out.push_back(b);
            }
            // The review comes after its row's nine buttons; rows without one add nothing. The
            // list ends with 6 x 9 + 3 = 57 entries.
            for (const ReviewLayout& v : kReviews) {
                if (v.row != r.digit) continue;
                out.push_back({.name = v.name,
                               .normal = v.normal,
                               .pressed = v.pressed,
                               .twin = v.twin,
                               .twinFile = v.twinFile,
                               .scene = v.scene,
                               .record = v.record,
                               .place = {{kReviewX, r.slotDown}, {kReviewX, r.slotUp}},
                               .shownAtStart = false});
            }
        }
        return out;
    }();
    return rows;
}

// Does not lower the board; the button handlers call `totaldown` themselves afterwards.
void enterAsItsButtonDoes(Frame& frame, const std::string& scene) {
    frame.engine().scenes.enter(scene, kFade);
    walkToLessonPose(frame.engine(), frame.stage().giraffeAnimation);
}

std::shared_ptr<LevelBoard> LevelBoard::make(Frame& frame, engine::SoundId putDown, engine::SoundId flip) {
    // `std::make_shared` cannot reach the private constructor, hence the plain `new`. Shared
    // ownership is required because `runUnlockRules` calls `shared_from_this`.
    std::shared_ptr<LevelBoard> board(new LevelBoard(frame));
    board->build(putDown, flip);
    return board;
}

// An unknown name gives a null handle and, unlike `operator[]`, adds no entry.
Node LevelBoard::object(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? Node() : it->second;
}

// Also enrols the image as a mover. `addButton` does not, which lets the dialog's buttons stay
// put; a button that slides must be added to `movers_` by the caller.
Node LevelBoard::addImage(const std::string& name, const std::string& file, double w, double h, double scale,
                          const BoardPlace& place) {
    engine::Display& display = frame_.engine().display;
    Node n = display.newImage(display.stage(), file, place.down.x, place.down.y, w, h);
    n.setScale(scale, scale).setName(name);
    movers_.push_back({n, place});
    byName_[name] = n;
    return n;
}

Node LevelBoard::addButton(const std::string& name, const std::string& normal, const std::string& pressed, double w,
                           double h, double scale, Point at, engine::ButtonHandler handler) {
    engine::Display& display = frame_.engine().display;
    Node n = display.newButton(display.stage(), {.normal = normal,
                                                 .pressed = pressed,
                                                 .x = at.x,
                                                 .y = at.y,
                                                 .width = w,
                                                 .height = h,
                                                 .onEvent = std::move(handler)});
    n.setScale(scale, scale).setName(name);
    byName_[name] = n;
    return n;
}

// Creation order is drawing order, so the background comes first and a twin follows the button it
// covers. The background, 7 labels, home, 57 buttons, 30 twins and exit make 97 movers; the
// dialog's 3 objects bring the total to 100.
void LevelBoard::build(engine::SoundId putDown, engine::SoundId flip) {
    flip_ = flip;
    // The handlers capture these pointers and not the board, so frame and engine must outlive the
    // buttons.
    Frame* frame = &frame_;
    engine::Engine* engine = &frame_.engine();

    // Every board button sounds when pressed and acts when the touch ends on it.
    auto pressAct = [engine, putDown](std::function<void()> act) {
        return [engine, putDown, act = std::move(act)](const Touch& t) {
            // Other phases do nothing: a touch that never reports `Ended` leaves only the sound.
            if (t.phase == engine::Phase::Began)
                engine->audio.play(putDown);
            else if (t.phase == engine::Phase::Ended)
                act();
        };
    };

    addImage("billboard", "billboard.png", 1350, 700, 1, {{690, 1200}, {690, 450}});
    for (const LabelLayout& l : kLabels) addImage(l.name, std::string(l.name) + ".png", l.w, l.h, 1, {l.down, l.up});

    const BoardPlace homePlace{{1290, 1400}, {1290, 550}};
    // Home sets the mascot in its title pose at once, where a level button has it walk.
    Node home = addButton("Button01", "onepage.png", "onepage1.png", kSmallW, kSmallH, kButtonScale, homePlace.down,
                          pressAct([frame, engine] {
                              engine->scenes.enter("index0", kFade);
                              putInTitlePose(frame->stage().giraffeAnimation);
                              frame->totaldown();
                          }));
    movers_.push_back({home, homePlace});

    for (const LevelButtonRow& row : levelButtonRows()) {
        // A copy for the handler, which runs after this loop variable is gone.
        const std::string scene = row.scene;
        Node b = addButton(row.name, row.normal, row.pressed, kButtonW, kButtonH, kButtonScale, row.place.down,
                           pressAct([frame, scene] {
                               enterAsItsButtonDoes(*frame, scene);
                               frame->totaldown();
                           }));
        b.setVisible(row.shownAtStart);
        movers_.push_back({b, row.place});
        // Sharing the button's place keeps the two aligned through the slide. The twin is a plain
        // image without a handler.
        if (!row.twin.empty()) addImage(row.twin, row.twinFile, kTwinW, kTwinH, kTwinScale, row.place);
    }

    // The exit dialog never moves: it opens over the raised board.
    engine::Display& display = engine->display;
    Node dialog = display.newImage(display.stage(), "billboard1.png", 700, 350, 528, 360);
    dialog.setName("billboard1").hide();
    byName_["billboard1"] = dialog;
    // At scale 1.5 an answer button draws 180 by 135. Centres 560 and 840 lie 140 either side of
    // the dialog's 700, inside its span of 436 to 964.
    addButton("Buttonyes", "yes1.png", "yes2.png", kSmallW, kSmallH, 1.5, {560, 400},
              pressAct([engine] { engine->quit(); }))
        .hide();
    addButton("Buttonno", "no1.png", "no2.png", kSmallW, kSmallH, 1.5, {840, 400}, pressAct([frame] {
                  for (const char* n : {"billboard1", "Buttonyes", "Buttonno"}) frame->levelBoardObject(n).hide();
              }))
        .hide();

    const BoardPlace exitPlace{{1290, 1480}, {1290, 650}};
    Node exit = addButton("Button02", "exit.png", "exit1.png", kSmallW, kSmallH, kButtonScale, exitPlace.down,
                          pressAct([frame] {
                              for (const char* n : {"billboard1", "Buttonyes", "Buttonno"})
                                  frame->levelBoardObject(n).show();
                          }));
    movers_.push_back({exit, exitPlace});
}

// Targets are absolute, so a slide can start from wherever the objects stand. Scale and visibility
// are left alone.
void LevelBoard::slide(bool up) {
    for (const Mover& m : movers_) {
        engine::TweenDef t;
        const Point to = up ? m.place.up : m.place.down;
        t.x = to.x;
        t.y = to.y;
        t.ms = kSlideMs;
        frame_.engine().tween(m.node, t);
    }
}

void LevelBoard::totalup() {
    frame_.engine().audio.play(flip_);
    slide(true);
    // The files replace the values in memory, and an absent file is created holding "0". The tint
    // and the rules below read these values.
    for (int k : reloadOrder()) frame_.setRecordValue(k, recordFromText(frame_.loadRecord(recordFileName(k))));
    std::map<int, std::string> buttonOfRecord;
    for (const LevelButtonRow& row : levelButtonRows()) buttonOfRecord[row.record] = row.name;
    // Visibility plays no part: a passed level is gilded even while its twin still covers it.
    for (int k : reloadOrder())
        if (frame_.record(k).passed()) object(buttonOfRecord[k]).setTint(engine::kGoldTint);
    runUnlockRules();
}

// With records 1 to 9 all at 1, the first rule schedules the swap of Button11b for Button11end. If
// record 5 reads 0, nothing is scheduled and the rule is tried again at the next raise.
void LevelBoard::runUnlockRules() {
    const auto& rules = unlockRules();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        // The flags belong to one board: a new title load starts with its twins showing and its
        // rules unmarked.
        if (unlockDone_[i]) continue;
        bool holds = true;
        for (int k : rules[i].records) holds = holds && frame_.record(k).passed();
        if (!holds) continue;
        // The swaps land after this call returns, while the board slides.
        for (std::size_t b = 0; b < rules[i].batches.size(); ++b) {
            // `self` keeps the board alive until the timer runs, even if a new title load has
            // replaced it.
            frame_.engine().after(1, [self = shared_from_this(), i, b] {
                if (b == 0) self->unlockDone_[i] = true;
                for (const auto& [twin, button] : unlockRules()[i].batches[b]) self->swap(twin, button);
            });
        }
    }
}

// Looks in this board's own names, not through the frame, so a late timer changes the board that
// scheduled it.
void LevelBoard::swap(const std::string& twin, const std::string& button) {
    object(twin).hide();
    object(button).show();
}

// The dialog does not slide, so it would stay on screen after the board had gone; it is hidden
// whether or not it was open.
void LevelBoard::totaldown() {
    frame_.engine().audio.play(flip_);
    for (const char* n : {"billboard1", "Buttonyes", "Buttonno"}) object(n).hide();
    slide(false);
}

}  // namespace frame
