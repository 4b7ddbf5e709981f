// The real program as a child process: started with changes to the test's environment and its
// standard error in a file, its window found with xdotool, closed the way a window manager
// closes it, its processor time read from /proc, and its end awaited with a time limit.
#pragma once

#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <vector>

#include "ReadFile.h"

extern char** environ;

namespace fbtest {

using ::readText;

inline std::string buildFolder()
{
    const char* build = std::getenv("FINBOLT_TEST_BUILD");
    return build ? build : ".";
}

inline int countOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Runs a command without a shell; answers its exit status, and its first output line in *out.
inline int runCommand(const std::vector<std::string>& args, std::string* out = nullptr)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while (rc == 0 && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, (size_t)n);
    close(pipeFds[0]);
    if (rc != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (out)
        *out = text.substr(0, text.find('\n'));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits up to seconds for a window to be shown (mapped): a window found before that refuses
// the focus, and a key sent to it is lost. Whether it was shown.
inline bool waitUntilViewable(const std::string& window, int seconds)
{
    if (window.empty())
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    bool viewable = false;
    for (int i = 0; i <= seconds * 10 && !viewable; ++i) {
        if (i)
            usleep(100000);
        XWindowAttributes a;
        viewable = XGetWindowAttributes(display, (Window)std::stoul(window), &a) && a.map_state == IsViewable;
    }
    XCloseDisplay(display);
    return viewable;
}

// The user folders of a program run, all inside the test's own folder: configuration at
// config, the cache (where the GL driver keeps its shader cache) and data beside it. Nothing
// of a test run reaches the real home.
inline std::vector<std::string> userFolders(const std::string& config)
{
    return {"XDG_CONFIG_HOME=" + config, "XDG_CACHE_HOME=" + config + ".cache", "XDG_DATA_HOME=" + config + ".data"};
}

// Whether an environment entry is one userFolders sets.
inline bool isUserFolder(const std::string& entry)
{
    for (const char* name : {"XDG_CONFIG_HOME=", "XDG_CACHE_HOME=", "XDG_DATA_HOME="}) {
        if (entry.rfind(name, 0) == 0)
            return true;
    }
    return false;
}

class ProgramProcess {
public:
    // The program to start; the build folder's finbolt unless set.
    void setProgram(const std::string& path) { m_program = path; }

    // set: "NAME=value" entries that replace or add; unset: names to drop. The program runs in
    // folder (its working folder) and writes its standard error to folder/stderr.txt. User
    // folders that set does not name are made inside folder.
    bool start(const std::string& folder, const std::vector<std::string>& givenSet,
               const std::vector<std::string>& unset = {})
    {
        std::vector<std::string> set = givenSet;
        for (const std::string& own : userFolders(folder + "/config")) {
            std::string name = own.substr(0, own.find('=') + 1);
            bool named = false;
            for (const std::string& s : givenSet)
                named = named || s.rfind(name, 0) == 0;
            if (!named)
                set.push_back(own);
        }
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            std::string name = entry.substr(0, entry.find('='));
            bool dropped = false;
            for (const std::string& s : set)
                dropped = dropped || s.substr(0, s.find('=')) == name;
            for (const std::string& u : unset)
                dropped = dropped || u == name;
            if (!dropped)
                env.push_back(entry);
        }
        env.insert(env.end(), set.begin(), set.end());
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(&e[0]);
        envp.push_back(nullptr);
        m_errors = folder + "/stderr.txt";
        std::string program = m_program.empty() ? buildFolder() + "/finbolt" : m_program;
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        // posix_spawn has no working-folder action in this C library: change it around the call.
        char old[4096];
        if (!getcwd(old, sizeof old) || chdir(folder.c_str()) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, m_errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        bool ok = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ok = chdir(old) == 0 && ok;
        if (!ok)
            m_pid = -1;
        return ok;
    }

    // The program's window id, waiting up to seconds; empty when it did not appear.
    std::string waitForWindow(int seconds)
    {
        std::string window;
        for (int i = 0; i < seconds * 10 && window.empty() && running(); ++i) {
            // --all: both conditions, so another test's program running at the same time is
            // never taken for this one (xdotool matches any one condition by default).
            runCommand({"xdotool", "search", "--all", "--pid", std::to_string(m_pid), "--name", "^Finbolt$"},
                       &window);
            if (window.empty())
                usleep(100000);
        }
        return window;
    }

    // What a window manager's close button sends: WM_DELETE_WINDOW.
    static bool requestClose(const std::string& window)
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return false;
        XEvent e;
        std::memset(&e, 0, sizeof e);
        e.xclient.type = ClientMessage;
        e.xclient.window = (Window)std::stoul(window);
        e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, e.xclient.window, False, NoEventMask, &e);
        XFlush(display);
        XCloseDisplay(display);
        return true;
    }

    // The exit status once the program has ended within seconds; -1 when it was killed by a
    // signal, -2 when it had to be killed because it did not end.
    int waitForExit(int seconds)
    {
        int status = 0;
        for (int i = 0; i < seconds * 100; ++i) {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(10000);
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        return -2;
    }

    bool running() const { return m_pid > 0 && kill(m_pid, 0) == 0; }
    void signal(int number) const { kill(m_pid, number); }

    // Processor seconds (user and system) the program has used so far.
    double cpuSeconds() const
    {
        std::string stat = readText("/proc/" + std::to_string(m_pid) + "/stat");
        size_t paren = stat.rfind(')');
        if (paren == std::string::npos)
            return -1;
        // After the name: state is field 3; utime and stime are fields 14 and 15.
        std::vector<std::string> fields;
        size_t at = paren + 2;
        while (at < stat.size()) {
            size_t space = stat.find(' ', at);
            fields.push_back(stat.substr(at, space - at));
            if (space == std::string::npos)
                break;
            at = space + 1;
        }
        if (fields.size() < 13)
            return -1;
        return (std::stod(fields[11]) + std::stod(fields[12])) / (double)sysconf(_SC_CLK_TCK);
    }

    std::string errors() const { return readText(m_errors); }

    ~ProgramProcess()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    pid_t m_pid = -1;
    std::string m_program;
    std::string m_errors;
};

} // namespace fbtest
