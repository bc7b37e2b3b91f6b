// The app: the desktop host, the engine on it, the frame with every scene, and the loop.
// It reads no command line, no environment and no configuration file.
#include <exception>
#include <iostream>

#include "app/all_scenes.hpp"
#include "engine/sdl/sdl_host.hpp"
#include "frame/frame.hpp"

int main() {
    try {
        engine::SdlHost host;
        frame::Frame frame(host.engine());
        frame::registerAllScenes(frame);
        frame.startUp();
        while (host.step()) host.waitForNextFrame();
    } catch (const engine::NoWindow& e) {
        // Nowhere to play: said in one line, at once.
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "giraffe-tables: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
