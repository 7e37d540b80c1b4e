/*
 * Keeps pending notifications in one process-wide list and logs each request through DeviceLog.
 * The log result is not checked, so a failed write still leaves the list changed.
 */
#include "rt/device/Notifications.h"

#include "rt/device/DeviceLog.h"

namespace rt {

namespace {

std::vector<Notifications::Scheduled>& pendingList() {
    static std::vector<Notifications::Scheduled> list;
    return list;
}

}  // namespace

void Notifications::registerForNotifications() {
    DeviceLog::append(fileName(), {"register"});
}

void Notifications::schedule(int id, double timeSeconds, const std::string& title, const std::string& message,
                             int badge) {
    auto& list = pendingList();
    // Erasing first keeps ids unique and moves a rescheduled one to the end: scheduling 1, 2, then
    // 1 again leaves 2, 1.
    std::erase_if(list, [id](const Scheduled& s) { return s.id == id; });
    list.push_back(Scheduled{id, timeSeconds, title, message, badge});
    DeviceLog::append(fileName(), {"schedule", std::to_string(id), DeviceLog::number(timeSeconds),
                                   std::to_string(badge), title, message});
}

void Notifications::cancel(int id) {
    std::erase_if(pendingList(), [id](const Scheduled& s) { return s.id == id; });
    // Logged even when no pending entry had this id.
    DeviceLog::append(fileName(), {"cancel", std::to_string(id)});
}

std::vector<Notifications::Scheduled> Notifications::pending() {
    return pendingList();
}

void Notifications::reset() {
    pendingList().clear();
}

}  // namespace rt
