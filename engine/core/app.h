#pragma once
// The application's place in the world: data folder, screen, outside links, pausing.
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class App {
  public:
    // The player's data folder: --data-dir when given, else $XDG_DATA_HOME/pirouette
    // (~/.local/share/pirouette). Created on first use.
    static std::filesystem::path persistentDataPath();
    static void SetDataDir(std::filesystem::path dir);

    // Recorded in the trace; the window also hands it to the desktop.
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    // Recorded in the trace; the window saves the next drawn frame.
    static void CaptureScreenshot(const std::string& fileName);
    static void SetScreenshotTaker(std::function<void(const std::string&)> taker);

    static void Reset();
};

class Screen {
  public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace engine
