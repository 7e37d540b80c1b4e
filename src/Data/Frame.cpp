/*
 * Gives a new frame its default limb poses and builds the short text summaries of its attack,
 * sound and points. The summaries are worked out from the members at the time of the call and
 * store nothing.
 */
#include "Data/Frame.h"

#include "Data/Global.h"

namespace Data {

Frame::Frame(std::int32_t slotCount) {
    for (std::int32_t i = 0; i < slotCount; ++i) limbPose.push_back(std::make_shared<LimbPose>());
}

rt::Value Frame::at() const {
    if (Global::nowSaving) return rt::Value::null();
    if (attack.empty()) return rt::Value("");
    // The first attack box stands for the whole list.
    const auto& first = attack.front();
    if (!first || !first->refName) return rt::Value::null();
    return rt::Value(*first->refName);
}

rt::Value Frame::sf() const {
    if (Global::nowSaving) return rt::Value::null();
    if (sfx == -1) return rt::Value("");
    return rt::Value(std::to_string(sfx));
}

namespace {
// A point that carries a velocity or a parameter shows in upper case, a plain one in lower case.
bool plainPoint(const Pt& p) {
    return p.vx == 0 && p.int1 == 0;
}
}  // namespace

// With rsi 3, a plain cat and an ite whose vx is 5, pt() gives "Mc" and PT() gives "I".
rt::Value Frame::pt() const {
    if (Global::nowSaving) return rt::Value::null();
    std::string s = rsi < 0 ? "-" : "M";
    if (cat && plainPoint(*cat)) s += "c";
    if (ite && plainPoint(*ite)) s += "i";
    if (rid) s += "r";
    return rt::Value(s);
}

rt::Value Frame::PT() const {
    if (Global::nowSaving) return rt::Value::null();
    std::string s;
    if (cat && !plainPoint(*cat)) s += "C";
    if (ite && !plainPoint(*ite)) s += "I";
    return rt::Value(s);
}

}  // namespace Data
