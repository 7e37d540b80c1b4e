// AMF3 decoding speed: typed records as the data files hold them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/value/ByteArray.h"
#include "rt/value/Record.h"

namespace {

// A small record of ten members, like the points and boxes of the sprite files.
struct BenchPoint {
    static constexpr const char* kAlias = "Bench.Point";
    int x = 0, y = 0, z = 0;
    double vx = 0, vy = 0, vz = 0;
    std::string name;
    bool facing = false;
    int int1 = 0, int2 = 0;
    // Hands over each member by name and by non-const reference, so that one listing can serve a
    // visitor that reads the members and one that fills them in.
    template <class V>
    void visit(V& v) {
        v("x", x);
        v("y", y);
        v("z", z);
        v("vx", vx);
        v("vy", vy);
        v("vz", vz);
        v("name", name);
        v("facing", facing);
        v("int1", int1);
        v("int2", int2);
    }
};

struct BenchList {
    static constexpr const char* kAlias = "Bench.List";
    std::vector<std::shared_ptr<BenchPoint>> items;
    template <class V>
    void visit(V& v) {
        v("items", items);
    }
};

constexpr int kRecords = 20000;

// The values depend on i alone, so every run encodes the same bytes. For i = 401: x = 703, y =
// -401, z = 401, vy = -16.8, name "point1", facing false, int1 = 1, int2 = 100401. AMF3 integers
// vary in length, and the members cover that: int1 takes one byte, int2 three, a negative y four.
// The 400 different names each come up 50 times in 20,000 records, which gives a shared string
// table something to reference.
std::shared_ptr<BenchPoint> makePoint(int i) {
    auto p = std::make_shared<BenchPoint>();
    p->x = i * 3 - 500;
    p->y = -i;
    p->z = i % 700;
    p->vx = i * 0.25 + 0.1;
    p->vy = -1.5 * (i % 13) - 0.3;
    p->vz = i * 1e-3;
    p->name = "point" + std::to_string(i % 400);
    p->facing = i % 2 == 0;
    p->int1 = i % 5;
    p->int2 = 100000 + i;
    return p;
}

// Has to run before the first record is written; the three stream builders and the encoding
// benchmark each call it themselves, so that any benchmark can be run alone.
void registerClasses() {
    rt::registerClassAlias<BenchPoint>();
    rt::registerClassAlias<BenchList>();
}

// One AMF3 value: a list record holding 20,000 points (traits and repeated names referenced).
const rt::ByteArray& listStream() {
    // Encoded at the first call and kept. The decoding benchmarks fetch their stream before the
    // loop, so building it is not in their time.
    static const rt::ByteArray bytes = [] {
        registerClasses();
        BenchList list;
        for (int i = 0; i < kRecords; ++i) list.items.push_back(makePoint(i));
        rt::ByteArray b;
        rt::writeRecord(b, list);
        return b;
    }();
    return bytes;
}

// 20,000 top-level AMF3 values, one record each (fresh reference tables per value).
const rt::ByteArray& recordStream() {
    static const rt::ByteArray bytes = [] {
        registerClasses();
        rt::ByteArray b;
        for (int i = 0; i < kRecords; ++i) rt::writeRecord(b, *makePoint(i));
        return b;
    }();
    return bytes;
}

// A data-file container: one AMF3 byte array holding a zlib stream of a UTF tag, a count and one
// byte array per record with that record's AMF3 encoding.
const rt::ByteArray& containerFile() {
    static const rt::ByteArray bytes = [] {
        registerClasses();
        rt::ByteArray payload;
        payload.writeUTF("gdat");
        payload.writeInt(kRecords);
        // Each record is encoded by itself and stored as a byte array, so no reference reaches
        // from one record's encoding into another's.
        for (int i = 0; i < kRecords; ++i) payload.writeObject(rt::Value(rt::encodeRecord(*makePoint(i))));
        // Compresses the whole payload in place, so the tag, the count and the records must all be
        // written by now.
        payload.compress();
        rt::ByteArray file;
        file.writeObject(rt::Value(std::make_shared<rt::ByteArray>(payload.data())));
        return file;
    }();
    return bytes;
}

void BM_DecodeTypedList(benchmark::State& state) {
    // A copy, because reading moves the position and the shared stream is const; the position is
    // set back at the start of each iteration, or the second would begin at the end of the data.
    rt::ByteArray b = listStream();
    for (auto _ : state) {
        b.setPosition(0);
        auto list = rt::readRecord<BenchList>(b);
        benchmark::DoNotOptimize(list);
        if (!list || list->items.size() != kRecords) state.SkipWithError("bad decode");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(b.length()));
    state.counters["stream_bytes"] = static_cast<double>(b.length());
}
BENCHMARK(BM_DecodeTypedList)->Unit(benchmark::kMillisecond);

void BM_DecodeTypedRecordsOneByOne(benchmark::State& state) {
    rt::ByteArray b = recordStream();
    for (auto _ : state) {
        b.setPosition(0);
        int n = 0;
        // The stream carries no count, so the loop reads until the bytes run out and n is compared
        // with the number written.
        while (b.bytesAvailable() > 0) {
            auto p = rt::readRecord<BenchPoint>(b);
            benchmark::DoNotOptimize(p);
            ++n;
        }
        if (n != kRecords) state.SkipWithError("bad decode");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(b.length()));
    state.counters["stream_bytes"] = static_cast<double>(b.length());
}
BENCHMARK(BM_DecodeTypedRecordsOneByOne)->Unit(benchmark::kMillisecond);

void BM_DecodeGenericValues(benchmark::State& state) {
    // The same bytes as in BM_DecodeTypedList, read into rt::Value instead of the record types, so
    // the two times can be compared directly.
    rt::ByteArray b = listStream();
    for (auto _ : state) {
        b.setPosition(0);
        rt::Value v = b.readObject();
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(b.length()));
}
BENCHMARK(BM_DecodeGenericValues)->Unit(benchmark::kMillisecond);

void BM_InflateAndDecodeContainer(benchmark::State& state) {
    const rt::ByteArray& file = containerFile();
    std::size_t inflated = 0;
    for (auto _ : state) {
        // A fresh copy per iteration, whose cost is part of the time: the container is read and
        // its payload inflated anew on each pass.
        rt::ByteArray in = file;
        in.setPosition(0);
        auto payload = in.readObject().byteArray();
        payload->uncompress();
        // Throughput is counted in inflated bytes, not in the smaller number the file holds, so it
        // compares with the benchmarks that decode plain streams.
        inflated = payload->length();
        if (payload->readUTF() != "gdat") state.SkipWithError("bad tag");
        int n = payload->readInt();
        std::vector<std::shared_ptr<BenchPoint>> points;
        points.reserve(static_cast<std::size_t>(n));
        // Follows the layout containerFile writes: after the tag and the count, n byte arrays,
        // each unwrapped first and then decoded as a record of its own.
        for (int i = 0; i < n; ++i)
            points.push_back(rt::decodeRecord<BenchPoint>(*payload->readObject().byteArray()));
        benchmark::DoNotOptimize(points);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(inflated));
    state.counters["file_bytes"] = static_cast<double>(file.length());
    state.counters["inflated_bytes"] = static_cast<double>(inflated);
}
BENCHMARK(BM_InflateAndDecodeContainer)->Unit(benchmark::kMillisecond);

void BM_EncodeTypedList(benchmark::State& state) {
    registerClasses();
    BenchList list;
    for (int i = 0; i < kRecords; ++i) list.items.push_back(makePoint(i));
    std::size_t size = 0;
    for (auto _ : state) {
        // A new array for each pass, so the growth of its buffer is timed along with the encoding.
        // The list does not change, so the size kept from the last pass holds for all of them.
        rt::ByteArray b;
        rt::writeRecord(b, list);
        size = b.length();
        benchmark::DoNotOptimize(b);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_EncodeTypedList)->Unit(benchmark::kMillisecond);

}  // namespace
