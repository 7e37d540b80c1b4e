#pragma once
// Local notifications of the device-services extension. The desktop has no notification centre the
// game could rely on, so each request is written as one line to "notifications.txt" in the data
// folder, and the notifications still pending are kept for the game and tests to read.
//
// Lines (fields separated by tabs; tabs, line breaks and backslashes in texts written as \t \n \\):
//   register
//   schedule <id> <time in s since 1970> <badge> <title> <message>
//   cancel <id>
#include <string>
#include <vector>

namespace rt {

class Notifications {
  public:
    struct Scheduled {
        int id = 0;
        double timeSeconds = 0;
        std::string title;
        std::string message;
        int badge = 0;
    };

    static void registerForNotifications();
    // Replaces a pending notification of the same id.
    static void schedule(int id, double timeSeconds, const std::string& title, const std::string& message,
                         int badge = 1);
    static void cancel(int id);

    // Pending notifications, in the order they were scheduled.
    static std::vector<Scheduled> pending();
    // Forgets the pending notifications (a new run or test).
    static void reset();

    static std::string fileName() { return "notifications.txt"; }
};

}  // namespace rt
