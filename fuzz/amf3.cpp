// libFuzzer target for the AMF3 reader, typed record decoding and zlib inflation.
// The first input byte picks the road; the rest are the bytes under test. Every failure must be an
// rt::DataError; anything else (crash, sanitizer report, other exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/value/ByteArray.h"
#include "rt/value/Record.h"

namespace {

struct FuzzPoint {
    static constexpr const char* kAlias = "Fuzz.Point";
    int x = 0;
    double vx = 0;
    std::string name;
    bool on = false;
    std::uint32_t flags = 0;
    template <class V>
    void visit(V& v) {
        v("x", x);
        v("vx", vx);
        v("name", name);
        v("on", on);
        v("flags", flags);
    }
};

struct FuzzJoint {
    double x = 0, y = 0;
    template <class V>
    void visit(V& v) {
        v("x", x);
        v("y", y);
    }
};

struct FuzzFrame {
    static constexpr const char* kAlias = "Fuzz.Frame";
    int duration = 0;
    std::shared_ptr<FuzzPoint> point;
    std::vector<std::shared_ptr<FuzzPoint>> points;
    std::vector<FuzzJoint> joints;
    std::shared_ptr<FuzzFrame> next;
    std::optional<std::string> label;
    std::vector<std::vector<int>> table;
    rt::Value any;
    std::shared_ptr<rt::ByteArray> pic;
    FuzzPoint inlinePoint;
    template <class V>
    void visit(V& v) {
        v("duration", duration);
        v("point", point);
        v("points", points);
        v("joints", joints);
        v("next", next);
        v("label", label);
        v("table", table);
        v("any", any);
        v("pic", pic);
        v("inlinePoint", inlinePoint);
        v.accessor("at", [this] { return rt::Value(duration); });
    }
};

constexpr std::size_t kMaxInflated = 1u << 20;

// Decodes every value of b, exercises the results and writes them back.
void readValues(rt::ByteArray& b) {
    while (b.bytesAvailable() > 0) {
        rt::Value v = b.readObject();
        (void)v.toString();
        (void)v.toNumber();
        (void)v.deepEquals(v);
        try {
            rt::ByteArray out;
            out.writeObject(v);
            out.setPosition(0);
            rt::Value w = out.readObject();
            rt::releaseGraph(w);
        } catch (const rt::DataError&) {
        }
        rt::releaseGraph(v);  // hostile references can form cycles
    }
}

void readFrames(rt::ByteArray& b) {
    while (b.bytesAvailable() > 0) {
        auto f = rt::readRecord<FuzzFrame>(b);
        if (!f) continue;
        try {
            auto copy = rt::cloneRecord(*f);
            rt::releaseGraph(rt::Value::record(copy));
        } catch (const rt::DataError&) {
        }
        rt::releaseGraph(rt::Value::record(f));
    }
}

// The data-file container: a byte array holding zlib data: a tag, a count, then that many byte
// arrays each holding one record.
// A value read from outside that the caller does not keep may hold cycles: release it.
std::shared_ptr<rt::ByteArray> readByteArray(rt::ByteArray& b) {
    rt::Value v = b.readObject();
    auto bytes = v.byteArray();
    if (!bytes) rt::releaseGraph(v);
    return bytes;
}

void readContainer(rt::ByteArray& b) {
    auto payload = readByteArray(b);
    if (!payload) return;
    payload->uncompress(kMaxInflated);
    (void)payload->readUTF();
    int n = payload->readInt();
    for (int i = 0; i < n && payload->bytesAvailable() > 0; ++i) {
        auto bytes = readByteArray(*payload);
        if (!bytes) continue;
        auto f = rt::decodeRecord<FuzzFrame>(*bytes);
        if (f) rt::releaseGraph(rt::Value::record(f));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        rt::registerClassAlias<FuzzPoint>();
        rt::registerClassAlias<FuzzFrame>();
        return true;
    }();
    (void)registered;
    if (size == 0) return 0;
    rt::ByteArray b(std::vector<std::uint8_t>(data + 1, data + size));
    try {
        switch (data[0] % 4) {
            case 0:
                readValues(b);
                break;
            case 1:
                readFrames(b);
                break;
            case 2:
                b.uncompress(kMaxInflated);
                readValues(b);
                break;
            default:
                readContainer(b);
                break;
        }
    } catch (const rt::DataError&) {
    }
    return 0;
}
