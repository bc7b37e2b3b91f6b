// The giraffe mascot, seen from the side and facing right, drawn in a 280 x 600 design
// space and scaled to the row's size. Poses only move joints and add small extras, so
// every frame is recognisably the same animal.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/draw.hpp"
#include "tools/assetgen/pictures.hpp"

namespace assetgen {

namespace {

// Paints the giraffe in layers through cairo from the pose name in a row. drawGiraffe sets the
// scale and any mirroring, poseFor turns the name into joint angles, and drawAnimal works from
// back to front so that later layers hide the joints of earlier ones. Pose holds degrees, which
// become radians where a point or a turn is worked out. The helpers talk through the cairo
// context: transform, clip and colour carry over from call to call, so saves and restores must
// stay paired.
constexpr double kDesignW = 280, kDesignH = 600;
const Colour kCoat = {0.98, 0.78, 0.22, 1};
const Colour kSpot = {0.78, 0.42, 0.13, 1};
const Colour kLine = {0.33, 0.2, 0.08, 1};
const Colour kMuzzle = {1.0, 0.91, 0.68, 1};
const Colour kHoof = {0.36, 0.22, 0.1, 1};

enum class Eyes { Open, Happy, Wink, Sad };
enum class Mouth { Smile, Open, Frown, Grin };
enum class Extra { None, Sparkles, Tear, Hearts, Stars, Notes, Confetti, Rainbow };

// The defaults are the standing pose, so poseFor lists only what a pose changes. A new field needs
// a default that leaves the standing animal as it is.
struct Pose {
    // Leg angles in degrees, positive swings the hoof forward (right); knee bends likewise.
    double farBack = 0, nearBack = 0, farFront = 0, nearFront = 0;
    // Added to the upper leg's angle in leg(), not measured from the vertical: cheer's 38 with a
    // knee of -70 leaves the lower leg at -32, pointing back.
    double farBackKnee = 0, nearBackKnee = 0, farFrontKnee = 0, nearFrontKnee = 0;
    double bodyTilt = 0;  // degrees, positive dips the front
    double lift = 0;      // pixels the whole animal rises (a jump)
    double neck = 4;      // degrees from upright, positive leans forward
    double neckLength = 245;
    double across = 0;  // pixels the whole animal moves right
    double head = 0;    // degrees, positive nods down
    double tail = 0;    // degrees, positive raises the tail
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    Extra extra = Extra::None;
    bool blush = false;
    bool earsDown = false;
};

// A name with no branch, "stand" among them, gets the default Pose; nothing here reports an
// unknown name.
Pose poseFor(const std::string& name) {
    Pose p;
    if (name == "walk1") {
        p.nearFront = 16, p.farFront = -10, p.nearBack = -14, p.farBack = 12;
        p.farFrontKnee = -22, p.nearBackKnee = 18;
    } else if (name == "walk2") {
        // walk1 with the near and far legs exchanged, value for value, so the two frames make an
        // even stride. A change to one needs the same change in the other.
        p.nearFront = -10, p.farFront = 16, p.nearBack = 12, p.farBack = -14;
        p.nearFrontKnee = -22, p.farBackKnee = 18;
    } else if (name == "run1") {
        p.nearFront = 22, p.farFront = 8, p.nearBack = -8, p.farBack = 4;
        p.nearFrontKnee = -40, p.farBackKnee = 30, p.bodyTilt = 3, p.neck = 10, p.head = 6, p.tail = 20;
    } else if (name == "run2") {
        // Stretched out in mid-air.
        p.nearFront = 42, p.farFront = 30, p.nearBack = -38, p.farBack = -28;
        p.nearFrontKnee = -10, p.farFrontKnee = -25, p.nearBackKnee = 8, p.farBackKnee = 20;
        p.lift = 18, p.neck = 12, p.head = 10, p.tail = 45, p.mouth = Mouth::Open;
    } else if (name == "run3") {
        // Legs gathered under the body.
        p.nearFront = -18, p.farFront = -6, p.nearBack = 26, p.farBack = 14;
        p.nearFrontKnee = 45, p.farFrontKnee = 30, p.nearBackKnee = -40, p.farBackKnee = -30;
        p.bodyTilt = -3, p.neck = 9, p.head = 4, p.tail = 30, p.lift = 6;
    } else if (name == "cheer") {
        p.nearFront = 38, p.nearFrontKnee = -70, p.neck = -4, p.head = -14, p.tail = 40;
        p.eyes = Eyes::Happy, p.mouth = Mouth::Open, p.extra = Extra::Sparkles, p.blush = true;
    } else if (name == "sad") {
        // Lying down, the legs folded under, the head hung low on a short, bowed neck:
        // the whole animal stays under the unit-1 review's replay button and the words
        // of its prompt, which stand just above the head.
        p.lift = -150, p.across = -34, p.neck = 45, p.neckLength = 120, p.head = 60;
        p.nearFront = 80, p.farFront = 72, p.nearBack = -80, p.farBack = -72;
        // Each lower leg folds back along the upper one: 80 - 170 = -90 lays the near front one
        // level and pointing back, and -80 + 170 = 90 does the reverse at the rear.
        p.nearFrontKnee = -170, p.farFrontKnee = -160, p.nearBackKnee = 170, p.farBackKnee = 160;
        p.tail = -25, p.eyes = Eyes::Sad, p.mouth = Mouth::Frown;
        p.extra = Extra::Tear, p.earsDown = true;
    } else if (name == "happy1") {
        p.eyes = Eyes::Happy, p.mouth = Mouth::Grin, p.extra = Extra::Hearts, p.blush = true, p.tail = 30;
    } else if (name == "happy2") {
        p.nearFront = 30, p.farFront = 22, p.nearBack = -26, p.farBack = -18;
        p.nearFrontKnee = -60, p.farFrontKnee = -55, p.nearBackKnee = 55, p.farBackKnee = 50;
        // A lift of 40 takes the body's centre from y 378 to 338 and the shadow's half-width from
        // 105 to 65. Since that width is 105 - lift, a lift has to stay below 105.
        p.lift = 40, p.neck = 2, p.head = -10, p.tail = 50;
        p.eyes = Eyes::Happy, p.mouth = Mouth::Open, p.extra = Extra::Stars;
    } else if (name == "happy3") {
        p.head = -8, p.neck = 0, p.eyes = Eyes::Wink, p.mouth = Mouth::Grin, p.extra = Extra::Notes, p.tail = 20;
    } else if (name == "happy4") {
        p.nearFront = 20, p.nearFrontKnee = -45, p.head = -18, p.neck = -2;
        p.eyes = Eyes::Happy, p.mouth = Mouth::Open, p.extra = Extra::Confetti, p.tail = 35;
    } else if (name == "happy5") {
        p.head = 12, p.neck = 8, p.eyes = Eyes::Open, p.mouth = Mouth::Grin, p.extra = Extra::Rainbow;
        p.blush = true, p.tail = 25;
    }
    return p;
}

struct Point {
    double x, y;
};

// Angle 0 points straight down, as y grows downwards, and positive angles turn to the right. From
// (0, 0), length 86 at 30 degrees gives (43, 74.5).
Point swing(Point from, double length, double deg) {
    double a = deg * M_PI / 180;
    return {from.x + length * std::sin(a), from.y + length * std::cos(a)};
}

// Works in body space and gives far legs darker colours so that they recede. With both angles 0
// the foot is 170 below the hip; hips at 22 and 26 then put the hoof bottoms at y 580 and 584 in
// design space, just above the shadow's centre at 590.
void leg(cairo_t* cr, Point hip, double angle, double knee, bool nearSide) {
    const Colour coat = nearSide ? kCoat : kCoat.shade(-0.18);
    const Colour spot = nearSide ? kSpot : kSpot.shade(-0.15);
    Point kneeAt = swing(hip, 86, angle);
    Point foot = swing(kneeAt, 84, angle + knee);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, hip.x, hip.y);
        cairo_line_to(cr, kneeAt.x, kneeAt.y);
        cairo_line_to(cr, foot.x, foot.y);
        setColour(cr, pass == 0 ? kLine : coat);
        cairo_set_line_width(cr, pass == 0 ? 24 : 17);
        cairo_stroke(cr);
    }
    // A knobbly knee and a patch on the upper leg.
    ellipsePath(cr, kneeAt.x, kneeAt.y, 10, 10);
    fillAndStroke(cr, coat, kLine, 2.5);
    Point patch = swing(hip, 40, angle);
    ellipsePath(cr, patch.x, patch.y, 6, 9);
    setColour(cr, spot);
    cairo_fill(cr);
    // The hoof, turned with the lower leg.
    cairo_save(cr);
    cairo_translate(cr, foot.x, foot.y);
    // Negated because cairo turns clockwise for positive angles when y points down, while swing()
    // turns the other way. Without the minus the hoof would tip against the lower leg.
    cairo_rotate(cr, -(angle + knee) * M_PI / 180);
    roundedRectPath(cr, -12, -4, 24, 14, 4);
    fillAndStroke(cr, kHoof, kLine, 2.5);
    cairo_restore(cr);
}

void bodyPath(cairo_t* cr) { ellipsePath(cr, 0, 0, 90, 50); }

// The neck as a tapering band from its base on the body to the head; returns its top.
Point neckPath(cairo_t* cr, Point base, double deg, double length) {
    // Negating both arguments points swing() upwards and keeps a positive lean to the right: base
    // (54, -22), 4 degrees and length 245 give a top near (71, -266).
    Point top = swing(base, -length, -deg);
    double a = deg * M_PI / 180;
    double px = std::cos(a), py = std::sin(a);  // across the neck
    // Adds to the current path, so drawAnimal can outline body and neck together. The band runs up
    // the back, across the top and down the front; under the winding rule, reversing it could cut
    // a hole where it overlaps the body.
    cairo_new_sub_path(cr);
    // The half-width is 32 behind and 34 in front at the base, and 15 at the top. The mane's
    // offsets in drawAnimal follow the back edge and need changing with these.
    cairo_move_to(cr, base.x - px * 32, base.y - py * 32);
    cairo_curve_to(cr, base.x - px * 20 + (top.x - base.x) * 0.5, base.y - py * 20 + (top.y - base.y) * 0.5,
                   top.x - px * 16, top.y - py * 16 + 20, top.x - px * 15, top.y - py * 15);
    cairo_line_to(cr, top.x + px * 15, top.y + py * 15);
    cairo_curve_to(cr, top.x + px * 16, top.y + py * 16 + 30, base.x + px * 22 + (top.x - base.x) * 0.45,
                   base.y + py * 22 + (top.y - base.y) * 0.45, base.x + px * 34, base.y + py * 34);
    cairo_close_path(cr);
    return top;
}

void spots(cairo_t* cr, const double (*list)[3], int count) {
    for (int i = 0; i < count; ++i) {
        double x = list[i][0], y = list[i][1], s = list[i][2];
        // Rounded irregular patches: a squashed hexagon with soft corners.
        cairo_new_sub_path(cr);
        for (int k = 0; k < 6; ++k) {
            // The turn of 0.7 radians per index keeps neighbours from looking alike. Alternate
            // corners are pulled in, so a patch of size 17 has corners at 17 and 13.26 before its
            // height is squashed.
            double a = k * M_PI / 3 + i * 0.7;
            double rr = s * (k % 2 == 0 ? 1.0 : 0.78);
            cairo_line_to(cr, x + rr * std::cos(a), y + rr * 0.82 * std::sin(a));
        }
        cairo_close_path(cr);
    }
    setColour(cr, kSpot);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke has the same colour as the fill, so its round joins soften the corners and grow
    // each patch by 2.5 all round.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

// Paints with the skull's centre at (0, 0); the caller has already moved and turned the context.
void head(cairo_t* cr, const Pose& p) {
    // Horns (ossicones) and the ear, behind the skull.
    for (int i = 0; i < 2; ++i) {
        double bx = -10 + i * 12, tx = -18 + i * 12;
        cairo_move_to(cr, bx, -20);
        cairo_line_to(cr, tx, -52);
        setColour(cr, kLine);
        cairo_set_line_width(cr, 11);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        setColour(cr, i == 0 ? kCoat.shade(-0.15) : kCoat);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        ellipsePath(cr, tx, -54, 8, 8);
        fillAndStroke(cr, kSpot.shade(-0.2), kLine, 2.5);
    }
    cairo_save(cr);
    cairo_translate(cr, -24, -8);
    // The ear lies left of its pivot, so a more negative turn lowers it: at -20 degrees its centre
    // is about 5.5 below the pivot, at -70 about 15.
    cairo_rotate(cr, (p.earsDown ? -70 : -20) * M_PI / 180);
    ellipsePath(cr, -16, 0, 18, 8);
    fillAndStroke(cr, kCoat, kLine, 3);
    ellipsePath(cr, -16, 0, 10, 4);
    setColour(cr, colourOr("#F9A8D4", {}));
    cairo_fill(cr);
    cairo_restore(cr);

    // Skull and muzzle as one silhouette.
    ellipsePath(cr, 0, 0, 30, 27);
    cairo_save(cr);
    cairo_translate(cr, 32, 14);
    cairo_rotate(cr, 0.35);
    ellipsePath(cr, 0, 0, 30, 20);
    // Restoring brings back the transform but leaves the path alone, so skull and muzzle can be
    // stroked together at one even width.
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColour(cr, kLine);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    setColour(cr, kCoat);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 34, 16);
    cairo_rotate(cr, 0.35);
    ellipsePath(cr, 4, 0, 24, 16);
    setColour(cr, kMuzzle);
    cairo_fill(cr);
    cairo_restore(cr);
    ellipsePath(cr, 52, 12, 3.5, 2.5);
    setColour(cr, kLine);
    cairo_fill(cr);
    ellipsePath(cr, -12, 10, 7, 5);
    setColour(cr, kSpot);
    cairo_fill(cr);

    // Eye.
    const double ex = 8, ey = -6;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (p.eyes == Eyes::Happy || p.eyes == Eyes::Wink) {
        cairo_arc(cr, ex, ey + 4, 8, M_PI * 1.1, M_PI * 1.9);
        setColour(cr, kLine);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    if (p.eyes == Eyes::Open || p.eyes == Eyes::Sad) {
        ellipsePath(cr, ex, ey, 9, 10);
        fillAndStroke(cr, {1, 1, 1, 1}, kLine, 2.5);
        ellipsePath(cr, ex + 2.5, ey + 1.5, 5.5, 6.5);
        setColour(cr, colourOr("#1F2937", {}));
        cairo_fill(cr);
        ellipsePath(cr, ex + 4, ey - 1.5, 2, 2);
        setColour(cr, {1, 1, 1, 1});
        cairo_fill(cr);
        setColour(cr, kLine);
        cairo_set_line_width(cr, 2.5);
        if (p.eyes == Eyes::Sad) {
            // A worried brow, raised towards the middle of the face.
            cairo_move_to(cr, ex - 9, ey - 12);
            cairo_line_to(cr, ex + 8, ey - 17);
        } else {
            // Two lashes.
            cairo_move_to(cr, ex - 3, ey - 10);
            cairo_line_to(cr, ex - 6, ey - 15);
            cairo_move_to(cr, ex + 3, ey - 10);
            cairo_line_to(cr, ex + 3, ey - 16);
        }
        cairo_stroke(cr);
    }
    if (p.blush) {
        ellipsePath(cr, 20, 10, 8, 5);
        cairo_set_source_rgba(cr, 1, 0.45, 0.55, 0.55);
        cairo_fill(cr);
    }

    // Mouth on the muzzle.
    setColour(cr, kLine);
    // Smile, Grin and Frown use this colour and width; Open passes its own. The first two take the
    // bottom of a circle and Frown the top of one centred lower, so the middles of all three lie
    // between y 27 and 29.
    cairo_set_line_width(cr, 3);
    switch (p.mouth) {
    case Mouth::Smile:
        cairo_arc(cr, 40, 16, 12, M_PI * 0.25, M_PI * 0.75);
        cairo_stroke(cr);
        break;
    case Mouth::Grin:
        cairo_arc(cr, 40, 14, 15, M_PI * 0.15, M_PI * 0.85);
        cairo_stroke(cr);
        break;
    case Mouth::Open:
        cairo_move_to(cr, 27, 24);
        cairo_curve_to(cr, 32, 44, 50, 42, 54, 24);
        cairo_close_path(cr);
        fillAndStroke(cr, colourOr("#B91C1C", {}), kLine, 3);
        ellipsePath(cr, 41, 34, 7, 4);
        setColour(cr, colourOr("#F472B6", {}));
        cairo_fill(cr);
        break;
    case Mouth::Frown:
        cairo_arc(cr, 40, 38, 11, M_PI * 1.25, M_PI * 1.75);
        cairo_stroke(cr);
        break;
    }
}

// Runs in design space once the body's transform is gone, so tilt and lift do not move the extras;
// only the tear and its cloud follow headAt. Being last, they lie over the animal.
void extras(cairo_t* cr, const Pose& p, Point headAt) {
    switch (p.extra) {
    case Extra::None:
        break;
    case Extra::Sparkles:
    case Extra::Stars: {
        const double where[][3] = {{40, 60, 16}, {250, 150, 14}, {30, 210, 11}, {255, 300, 12}, {110, 28, 10}};
        for (const auto& s : where) {
            if (p.extra == Extra::Sparkles) {
                starPath(cr, s[0], s[1], s[2], s[2] * 0.3, 4);
                fillAndStroke(cr, colourOr("#FDE047", {}), colourOr("#F59E0B", {}), 2);
            } else {
                starPath(cr, s[0], s[1], s[2] * 1.2, s[2] * 0.55, 5);
                fillAndStroke(cr, colourOr("#FACC15", {}), colourOr("#B45309", {}), 2);
            }
        }
        break;
    }
    case Extra::Tear:
        // The drop hangs upright though the head is turned. The sad pose's nod of 60 degrees moves
        // the eye from (8, -6) to about (9, 4) from the head's centre, and the drop starts just
        // below that.
        cairo_move_to(cr, headAt.x + 12, headAt.y + 8);
        cairo_curve_to(cr, headAt.x + 4, headAt.y + 22, headAt.x + 8, headAt.y + 30, headAt.x + 13, headAt.y + 30);
        cairo_curve_to(cr, headAt.x + 18, headAt.y + 30, headAt.x + 21, headAt.y + 22, headAt.x + 12, headAt.y + 8);
        fillAndStroke(cr, colourOr("#60A5FA", {}), colourOr("#1D4ED8", {}), 2);
        {
            // A small grey cloud raining on the lying animal's back, behind the head.
            const double cx = headAt.x - 150, cy = headAt.y + 15;
            ellipsePath(cr, cx, cy, 30, 16);
            ellipsePath(cr, cx + 25, cy - 8, 22, 16);
            ellipsePath(cr, cx - 22, cy + 6, 18, 12);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            setColour(cr, colourOr("#9CA3AF", {}));
            cairo_fill(cr);
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, cx - 15 + i * 20, cy + 26);
                cairo_line_to(cr, cx - 20 + i * 20, cy + 42);
            }
            setColour(cr, colourOr("#60A5FA", {}));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        }
    case Extra::Hearts: {
        const double where[][3] = {{45, 70, 26}, {250, 40, 20}, {40, 200, 18}, {255, 250, 16}};
        for (const auto& s : where) {
            heartPath(cr, s[0], s[1], s[2]);
            fillAndStroke(cr, colourOr("#F43F5E", {}), colourOr("#9F1239", {}), 2);
        }
        break;
    }
    case Extra::Notes: {
        const double where[][2] = {{40, 80}, {75, 30}, {30, 190}};
        for (const auto& s : where) {
            ellipsePath(cr, s[0], s[1] + 22, 8, 6);
            setColour(cr, colourOr("#7C3AED", {}));
            cairo_fill(cr);
            cairo_move_to(cr, s[0] + 7, s[1] + 22);
            cairo_line_to(cr, s[0] + 7, s[1]);
            cairo_line_to(cr, s[0] + 18, s[1] + 6);
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
        }
        break;
    }
    case Extra::Confetti: {
        for (int i = 0; i < 22; ++i) {
            // Multiplying and wrapping scatters the pieces without a random source, so each run
            // gives the same picture. Piece 3 lands at (15 + 41, 15 + 159) = (56, 174).
            double x = 15 + (i * 97) % 250, y = 15 + (i * 53) % 300;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, i * 0.9);
            cairo_rectangle(cr, -5, -2.5, 10, 5);
            setColour(cr, paletteColour(i));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        break;
    }
    case Extra::Rainbow: {
        const char* bands[] = {"#EF4444", "#F97316", "#FACC15", "#22C55E", "#3B82F6", "#8B5CF6"};
        for (int i = 0; i < 6; ++i) {
            // Each radius is 8 less than the last and the line is 8 wide, so the bands touch. The
            // sweep stops at 1.6 pi, near x 129 for the widest band, which is left of the head.
            cairo_arc(cr, 100, 150, 95 - i * 8, M_PI * 1.05, M_PI * 1.6);
            setColour(cr, colourOr(bands[i], {}));
            cairo_set_line_width(cr, 8);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        break;
    }
    }
}

// The whole animal in design space (kDesignW x kDesignH, standing on its bottom edge).
void drawAnimal(cairo_t* cr, const Pose& p) {
    cairo_save(cr);

    // Ground shadow.
    ellipsePath(cr, 125, 590, 105 - p.lift, 8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
    cairo_fill(cr);

    // Everything else hangs off the body's centre, so a tilt or a jump moves it together.
    const Point body = {122 + p.across, 378 - p.lift};
    cairo_save(cr);
    cairo_translate(cr, body.x, body.y);
    cairo_rotate(cr, p.bodyTilt * M_PI / 180);

    // Far legs go down first, then the tail, then the near legs, and the body last over all the
    // hips. Moving one of these calls changes what hides what.
    leg(cr, {-52, 22}, p.farBack, p.farBackKnee, false);
    leg(cr, {50, 22}, p.farFront, p.farFrontKnee, false);

    // Tail with a tuft, hanging from the rump; a happy giraffe swings it out behind.
    const double tailDeg = (8 + p.tail * 0.5) * M_PI / 180;
    // tailDeg already holds radians, despite its name. A tail of 50 gives 8 + 25 = 33 degrees and
    // an end near (-118, 42), well behind the rump at -84.
    const Point tailEnd = {-84 - 62 * std::sin(tailDeg), -10 + 62 * std::cos(tailDeg)};
    cairo_move_to(cr, -84, -10);
    cairo_curve_to(cr, -92, 4, tailEnd.x + 2, tailEnd.y - 22, tailEnd.x, tailEnd.y);
    setColour(cr, kLine);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    ellipsePath(cr, tailEnd.x, tailEnd.y + 6, 7, 12);
    fillAndStroke(cr, kSpot.shade(-0.25), kLine, 2);

    leg(cr, {-36, 26}, p.nearBack, p.nearBackKnee, true);
    leg(cr, {64, 26}, p.nearFront, p.nearFrontKnee, true);

    // Body and neck share one outline: stroke both, then fill both over the inner lines.
    const Point neckBase = {54, -22};
    cairo_save(cr);
    bodyPath(cr);
    Point neckTop = neckPath(cr, neckBase, p.neck, p.neckLength);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColour(cr, kLine);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, kCoat);
    cairo_fill_preserve(cr);
    // Trims the spots to the silhouette, so they may hang over its edge. The mane sticks out past
    // the neck and must stay after the restore that lifts this clip.
    cairo_clip(cr);
    static const double kBodySpots[][3] = {{-55, -18, 17}, {-20, -28, 15}, {18, -20, 18}, {-40, 18, 14},
                                           {0, 14, 16},    {40, 20, 13},   {-72, 8, 10},  {62, -6, 12}};
    spots(cr, kBodySpots, 8);
    // Neck spots follow the neck's line.
    double neckSpots[6][3];
    for (int i = 0; i < 6; ++i) {
        double t = 0.12 + i * 0.15;
        neckSpots[i][0] = neckBase.x + (neckTop.x - neckBase.x) * t + (i % 2 == 0 ? -8 : 9);
        neckSpots[i][1] = neckBase.y + (neckTop.y - neckBase.y) * t;
        neckSpots[i][2] = 13 - i;
    }
    spots(cr, neckSpots, 6);
    cairo_restore(cr);

    // Mane along the back of the neck.
    {
        double a = p.neck * M_PI / 180;
        double px = -std::cos(a), py = -std::sin(a);
        // The tufts follow the back edge from t 0.12 to 0.88, and the offset 30 - 16t shrinks from
        // about 28 to 16 as the neck tapers.
        for (int i = 0; i < 9; ++i) {
            double t = 0.12 + i * 0.095;
            double x = neckBase.x + (neckTop.x - neckBase.x) * t + px * (30 - 16 * t);
            double y = neckBase.y + (neckTop.y - neckBase.y) * t + py * (30 - 16 * t);
            ellipsePath(cr, x, y, 7, 11);
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        setColour(cr, kSpot.shade(-0.2));
        cairo_fill(cr);
    }

    cairo_save(cr);
    cairo_translate(cr, neckTop.x + 4, neckTop.y - 6);
    // The body's tilt is already in the transform, so it is taken off here to keep the nod
    // relative to the page: run1's 6 - 3 inside a tilt of 3 is 6 on screen.
    cairo_rotate(cr, (p.head - p.bodyTilt) * M_PI / 180);
    head(cr, p);
    cairo_restore(cr);

    double headX = 0, headY = 0;
    {
        headX = neckTop.x + 4, headY = neckTop.y - 6;
        // Device coordinates outlive the restore, so they carry the head's position from tilted
        // body space to design space, whatever the scale or flip. This must happen before the
        // restore, and the offsets must match the translate used for the head.
        cairo_user_to_device(cr, &headX, &headY);
    }
    cairo_restore(cr);
    // Back in design space for the extras around the animal.
    cairo_device_to_user(cr, &headX, &headY);
    extras(cr, p, {headX, headY});
    cairo_restore(cr);
}

}  // namespace

void drawGiraffe(cairo_t* cr, const Row& row, double w, double h) {
    const std::string pose = row.get("pose", "stand");
    cairo_save(cr);
    if (pose == "head") {
        // A round portrait: sky disc, the head and the top of the neck, a white rim.
        const double r = std::min(w, h) / 2 * 0.96, cx = w / 2, cy = h / 2;
        ellipsePath(cr, cx, cy, r, r);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.76, 0.98);
        cairo_pattern_add_color_stop_rgb(g, 0.75, 0.78, 0.92, 1.0);
        // The stops at 0.75 and 0.76 almost meet, which gives a sharp horizon instead of a blend.
        cairo_pattern_add_color_stop_rgb(g, 0.76, 0.55, 0.82, 0.36);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.74, 0.3);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_clip(cr);
        // The head of the standing animal lies around (200, 100) of the design; it fills the disc.
        const double scale = 2 * r / 165;
        // Puts design point (196, 104) on the disc's centre, with 165 design units across the
        // disc. For a 200 x 200 row r is 96 and the scale about 1.16.
        cairo_translate(cr, cx - 196 * scale, cy - 104 * scale);
        cairo_scale(cr, scale, scale);
        drawAnimal(cr, poseFor("stand"));
        // Ends the clip and scale before the rim, which would otherwise lose its outer half and be
        // measured in design units. It also pairs with the save at the top, as this branch returns
        // early.
        cairo_restore(cr);
        ellipsePath(cr, cx, cy, r, r);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, std::max(2.0, r * 0.06));
        cairo_stroke(cr);
        return;
    }
    // The smaller ratio keeps the whole design box in view: 560 x 600 gives min(2, 1) = 1 with 140
    // spare on each side. A tall row has its spare space at the top.
    const double scale = std::min(w / kDesignW, h / kDesignH);
    // Stand on the bottom edge, centred across.
    cairo_translate(cr, (w - kDesignW * scale) / 2, h - kDesignH * scale);
    cairo_scale(cr, scale, scale);
    if (row.get("flip") == "1") {
        // Mirrors x to 280 - x, so a head at 197 lands at 83, and the extras are mirrored with it.
        // The shift has to come before the negative scale.
        cairo_translate(cr, kDesignW, 0);
        cairo_scale(cr, -1, 1);
    }
    drawAnimal(cr, poseFor(pose));
    cairo_restore(cr);
}

}  // namespace assetgen
