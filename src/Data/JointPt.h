#pragma once
// A joint position: an anonymous {x, y} object inside limb pictures and limb poses.
namespace Data {

struct JointPt {
    double x = 0;
    double y = 0;

    template <class V>
    void visit(V& v) {
        v("x", x);
        v("y", y);
    }
    bool operator==(const JointPt&) const = default;
};

}  // namespace Data
