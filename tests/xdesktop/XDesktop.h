// A real X desktop for the tests that judge focus and keys as a user meets them: an X
// server (Xvfb) with a window manager (openbox), the program started on it as its own
// process, and keys and clicks sent through XTEST by xdotool, so they reach whatever
// window the window manager gave the input focus to.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace xdesktop {

struct RunResult {
    int status = -1;       // the exit status; -1 when it had to be killed
    std::string output;    // its standard output
};

// Runs a program (found in PATH) with extra environment variables and waits for it, at
// most timeout; killed past it.
RunResult Run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
              std::chrono::milliseconds timeout);

// A process started in the background, ended by its id when the object goes.
class Child {
public:
    Child() = default;
    // Output and errors to logFile (none: nowhere); fd3, when given, is its descriptor 3.
    Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
          const std::string& logFile, int fd3 = -1);
    ~Child();
    Child(Child&& other) noexcept;
    Child& operator=(Child&& other) noexcept;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return mPid; }
    bool Running();
    // Waits for the end, at most timeout; true with its exit status when it ended.
    bool Wait(std::chrono::milliseconds timeout, int& status);
    // SIGTERM, then SIGKILL after a grace period; waits for it.
    void Stop();

private:
    pid_t mPid = -1;
};

// Whether the programs the desktop needs are installed.
bool ToolsInstalled(std::string& missing);

// The X server with its window manager, on a display of its own.
class Desktop {
public:
    // Starts Xvfb (1440 x 900) with a French keyboard and openbox; false with the reason
    // when it cannot.
    bool Start(const std::string& folder, std::string& error);
    ~Desktop();

    const std::string& Display() const { return mDisplay; }
    std::map<std::string, std::string> Env() const { return {{"DISPLAY", mDisplay}}; }

    // xdotool with these arguments; its output, trimmed.
    RunResult Xdo(const std::vector<std::string>& args, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // The first visible window whose name matches the regular expression, waited for
    // (xdotool search --sync) at most timeout; 0 when none came.
    unsigned long WaitForWindow(const std::string& nameRegex, std::chrono::milliseconds timeout,
                                bool onlyVisible = true);
    // Waits until no visible window's name matches; false when one still does.
    bool WaitForNoWindow(const std::string& nameRegex, std::chrono::milliseconds timeout);
    // Waits until the window manager's active window is that one.
    bool WaitForActive(unsigned long window, std::chrono::milliseconds timeout);
    unsigned long ActiveWindow();
    std::string WindowName(unsigned long window);
    // The window's position and size on the screen.
    bool Geometry(unsigned long window, int& x, int& y, int& width, int& height);
    // The keyboard map's symbols (keysym names) as the server gives them to its clients.
    std::string KeyboardMap();
    // Keys as a user types them (XTEST), to the window that has the input focus.
    void Type(const std::string& text);
    void Key(const std::string& keys);
    // The screen as a PNG under $ZEB_X_SHOTS, when set and ImageMagick's import is there.
    void Shot(const std::string& name);
    // A click of the first button at a point of the screen.
    void Click(int x, int y);

private:
    std::string mDisplay;
    Child mServer;
    Child mWindowManager;
};

} // namespace xdesktop
