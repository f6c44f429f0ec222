#pragma once

namespace quorvex::platform {

class Clock;
class Files;
class Network;
class Pictures;
class Sounds;
class TextMetrics;

/// What the game needs of the device, besides its window. `main` and the tests fill it in.
struct Services {
    Clock* clock = nullptr;
    Files* files = nullptr;
    Network* network = nullptr;
    Pictures* pictures = nullptr;
    Sounds* sounds = nullptr;
    TextMetrics* textMetrics = nullptr;
};

/// The services in force, for the owner of one to put it in place and take it away again.
Services& Installed();

// Each throws std::logic_error while its service is not installed.
Clock& GetClock();
Files& GetFiles();
Network& GetNetwork();
Pictures& GetPictures();
Sounds& GetSounds();
TextMetrics& GetTextMetrics();

}  // namespace quorvex::platform
