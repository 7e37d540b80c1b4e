// Feeds arbitrary text to the game-server client's reply handlers, the first byte choosing the
// handler. Whatever a server sends, the handlers must neither crash nor store a value the game does
// not accept: an account or accepted code that is not 4 to 9 digits, a friend keyed by anything but
// its code (a whole number above 0), a friend's name longer than the list shows. Numbers are read
// as whole numbers (the list shows act 7 for any act above it), so their range is not checked here.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Data/Global.h"
#include "_common/HTTP.h"

using _common::HTTP;
using Data::Global;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static bool ready = [] {
        Global::player_id = "4123456789012345678";
        Global::invite_code = "4444";
        return true;
    }();
    (void)ready;
    const std::string reply(reinterpret_cast<const char*>(data) + 1, size - 1);
    Global::referrals.clear();
    switch (data[0] % 4) {
        case 0:
            HTTP::Invite_Code_Result(reply);
            break;
        case 1:
            HTTP::Name_Change_Result(reply);
            break;
        case 2:
            HTTP::Submit_By_Code_Result(reply);
            break;
        default:
            HTTP::Heart_Beat_Result(reply);
            break;
    }
    auto isCode = [](const std::string& s) {
        if (s.size() < 4 || s.size() > 9) return false;
        for (char ch : s)
            if (ch < '0' || ch > '9') return false;
        return true;
    };
    if (!isCode(Global::invite_code)) __builtin_trap();
    if (!Global::by_code.empty() && !isCode(Global::by_code)) __builtin_trap();
    auto isFriendCode = [](const std::string& s) {
        if (s.empty() || s.size() > 10 || s[0] == '0') return false;
        for (char ch : s)
            if (ch < '0' || ch > '9') return false;
        return true;
    };
    auto characters = [](const std::string& s) {
        std::size_t n = 0;
        for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
        return n;
    };
    for (const auto& [key, f] : Global::referrals) {
        if (!isFriendCode(f.c) || key != "c" + f.c || characters(f.n) > 20) __builtin_trap();
    }
    return 0;
}
