// A session bus of the test's own: a dbus-daemon started for the test run and stopped at
// its end. It must be made before the application object, so that Qt's session bus
// connection, made on first use, goes to it.
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/types.h>

namespace vantelle::test {

class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        // --fork returns once the daemon listens; it prints the address, then its pid.
        FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        if (!out)
            throw std::runtime_error("cannot start dbus-daemon");
        char line[1024];
        std::string address, pid;
        if (std::fgets(line, sizeof line, out))
            address = trimmed(line);
        if (std::fgets(line, sizeof line, out))
            pid = trimmed(line);
        ::pclose(out);
        if (address.empty() || pid.empty())
            throw std::runtime_error("dbus-daemon printed no address");
        pid_ = static_cast<pid_t>(std::stol(pid));
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        address_ = address;
    }
    ~PrivateSessionBus()
    {
        if (pid_ > 0)
            ::kill(pid_, SIGTERM);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    const std::string& address() const { return address_; }

private:
    static std::string trimmed(const char* s)
    {
        std::string t(s);
        while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' '))
            t.pop_back();
        return t;
    }

    pid_t pid_ = 0;
    std::string address_;
};

} // namespace vantelle::test
