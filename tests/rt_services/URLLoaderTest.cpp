// Loading content files by relative path: completion on a later frame, errors as events, refused paths.
#include <gtest/gtest.h>

#include "rt/net/URLLoader.h"
#include "rt/net/URLStream.h"
#include "rt/storage/Paths.h"
#include "rt/system/Scheduler.h"
#include "support/TempDir.h"

namespace {

// Records the events a dispatcher sends.
struct EventLog {
    std::vector<std::string> types;
    std::string errorText;
    // -1 means no progress event has arrived, which a real count of 0 could not show.
    double progressLoaded = -1, progressTotal = -1;

    // The listeners capture this log by pointer, so it must stay alive and unmoved while the
    // dispatcher can still send events.
    void listen(rt::EventDispatcher& d) {
        for (const char* type : {rt::Event::PROGRESS, rt::Event::COMPLETE, rt::Event::IO_ERROR}) {
            d.addEventListener(type, [this](rt::Event& e) {
                types.push_back(e.type);
                // Listeners receive the base type, so the casts pick out the events that carry an
                // error text or byte counts.
                if (auto* io = dynamic_cast<rt::IOErrorEvent*>(&e)) errorText = io->text;
                if (auto* p = dynamic_cast<rt::ProgressEvent*>(&e)) {
                    progressLoaded = p->bytesLoaded;
                    progressTotal = p->bytesTotal;
                }
            });
        }
    }
};

class URLLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scheduler and the content folder are static state shared by all tests, so each test
        // starts with no leftover jobs and its own folder.
        rt::Scheduler::clear();
        rt::Paths::setContentDir(content.str());
        TempDir::write(content / "story/list.xml", std::string("<stories><story id=\"1\"/></stories>"));
        // Holds a zero byte and bytes that are not valid UTF-8, so any handling as text or as a C
        // string would show.
        TempDir::write(content / "spt/deep.spt", std::vector<std::uint8_t>{0x0C, 0x00, 0xFF, 0x80});
        TempDir::write(outside / "secret.txt", std::string("secret"));
        std::filesystem::create_directories(content / "emptydir");
    }
    // Runs before the fixture's members are destroyed, so pending jobs are dropped while the
    // folders still exist.
    void TearDown() override {
        rt::Scheduler::clear();
        rt::Paths::setContentDir("");
    }

    TempDir content{"url_loader_content"};
    TempDir outside{"url_loader_outside"};
};

TEST_F(URLLoaderTest, TextLoadCompletesOnTheNextFrameNotInsideLoad) {
    rt::URLLoader loader;
    EventLog log;
    log.listen(loader);
    loader.load(rt::URLRequest("story/list.xml"));
    // Events sent from inside load would miss listeners added after it, so nothing may arrive
    // before the scheduler runs.
    EXPECT_TRUE(log.types.empty());
    EXPECT_TRUE(loader.data.isUndefined());

    rt::Scheduler::runPending();
    EXPECT_EQ(log.types, (std::vector<std::string>{rt::Event::PROGRESS, rt::Event::COMPLETE}));
    EXPECT_EQ(loader.text(), "<stories><story id=\"1\"/></stories>");
    // The XML written in SetUp is 34 bytes: 9 for the opening tag, 15 for the story element and 10
    // for the closing tag.
    EXPECT_EQ(log.progressLoaded, 34);
    EXPECT_EQ(log.progressTotal, 34);
    EXPECT_EQ(loader.bytesLoaded, 34);
}

TEST_F(URLLoaderTest, BinaryLoadGivesTheBytes) {
    rt::URLLoader loader;
    loader.dataFormat = rt::URLLoader::BINARY;
    EventLog log;
    log.listen(loader);
    loader.load(rt::URLRequest("spt/deep.spt"));
    rt::Scheduler::runPending();
    ASSERT_EQ(log.types.back(), rt::Event::COMPLETE);
    // Stops the test here on a null result, since the next line dereferences it.
    ASSERT_TRUE(loader.bytes());
    EXPECT_EQ(loader.bytes()->data(), (std::vector<std::uint8_t>{0x0C, 0x00, 0xFF, 0x80}));
}

TEST_F(URLLoaderTest, FailuresArriveAsIOErrorOnALaterFrame) {
    struct Case {
        std::string url;
        const char* because;
    };
    // Uses the outside folder's real name, so where both folders share a parent the path leads to
    // an existing file and only a path check can refuse it.
    const std::string escape =
        "../" + std::filesystem::path(outside.str()).filename().string() + "/secret.txt";
    // Each reason is a fragment looked for in the error text. The last url passes its length, 14 +
    // 1 + 4 = 19, because a plain literal would end at the NUL and name the valid story/list.xml.
    const Case cases[] = {
        {"story/missing.xml", "No such file"},
        {"emptydir", "not a regular file"},
        {"", "empty path"},
        {outside / "secret.txt", "absolute path"},
        {escape, ".."},
        {"story/../../etc/passwd", ".."},
        {"story\\list.xml", "backslash"},
        {std::string("story/list.xml\0.png", 19), "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Both formats must fail alike, with a new loader and log each time so no events carry
        // over.
        for (const char* format : {rt::URLLoader::TEXT, rt::URLLoader::BINARY}) {
            rt::URLLoader loader;
            loader.dataFormat = format;
            EventLog log;
            log.listen(loader);
            loader.load(rt::URLRequest(c.url));
            EXPECT_TRUE(log.types.empty());
            rt::Scheduler::runPending();
            // Comparing the whole list also rules out a PROGRESS before the error or a COMPLETE
            // after it.
            EXPECT_EQ(log.types, std::vector<std::string>{rt::Event::IO_ERROR});
            EXPECT_NE(log.errorText.find(c.because), std::string::npos) << log.errorText;
            // The NUL from the last url must not be copied into the message.
            EXPECT_EQ(log.errorText.find('\0'), std::string::npos);
            EXPECT_TRUE(loader.data.isUndefined());
        }
    }
}

TEST_F(URLLoaderTest, ClosedOrDestroyedLoaderSendsNothing) {
    // Declared outside the block because it also listens to the second loader and must outlive
    // both.
    EventLog log;
    {
        rt::URLLoader closed;
        log.listen(closed);
        closed.load(rt::URLRequest("story/list.xml"));
        // Closing comes after load but before the scheduler runs, when the result is still
        // pending.
        closed.close();
        rt::Scheduler::runPending();
        EXPECT_TRUE(log.types.empty());
    }
    // The request goes to the constructor here, and listening afterwards is early enough because
    // events wait for the scheduler.
    auto gone = std::make_unique<rt::URLLoader>(rt::URLRequest("story/list.xml"));
    log.listen(*gone);
    gone.reset();
    rt::Scheduler::runPending();  // must not touch the destroyed loader
    EXPECT_TRUE(log.types.empty());
}

TEST_F(URLLoaderTest, ReloadAbandonsThePendingLoad) {
    rt::URLLoader loader;
    EventLog log;
    log.listen(loader);
    // This load alone would end in IO_ERROR, so a log without one shows that the second load
    // replaced it.
    loader.load(rt::URLRequest("story/missing.xml"));
    loader.load(rt::URLRequest("story/list.xml"));
    rt::Scheduler::runPending();
    EXPECT_EQ(log.types, (std::vector<std::string>{rt::Event::PROGRESS, rt::Event::COMPLETE}));
}

TEST_F(URLLoaderTest, ListenerMayDropTheLastReferenceOfASharedLoader) {
    auto loader = std::make_shared<rt::URLLoader>();
    int completes = 0;
    // PROGRESS comes before COMPLETE, so this drops the test's only reference in the middle of the
    // dispatch; the COMPLETE listener must still run once.
    loader->addEventListener(rt::Event::PROGRESS, [&](rt::Event&) { loader.reset(); });
    loader->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { ++completes; });
    loader->load(rt::URLRequest("story/list.xml"));
    rt::Scheduler::runPending();
    EXPECT_EQ(loader, nullptr);
    EXPECT_EQ(completes, 1);  // kept alive to the end of its dispatch
}

TEST_F(URLLoaderTest, StreamHandsOverTheBytes) {
    rt::URLStream stream;
    EventLog log;
    log.listen(stream);
    stream.load(rt::URLRequest("spt/deep.spt"));
    EXPECT_TRUE(stream.connected());
    // Being connected does not mean there is data: the count stays 0 until the scheduler delivers
    // the file.
    EXPECT_EQ(stream.bytesAvailable(), 0u);
    rt::Scheduler::runPending();
    EXPECT_EQ(log.types, (std::vector<std::string>{rt::Event::PROGRESS, rt::Event::COMPLETE}));
    // The connection ends with COMPLETE, yet the four bytes remain readable afterwards.
    EXPECT_FALSE(stream.connected());
    ASSERT_EQ(stream.bytesAvailable(), 4u);
    rt::ByteArray out;
    // Called without a length it takes everything available, and reading consumes: the count goes
    // from 4 to 0.
    stream.readBytes(out);
    EXPECT_EQ(out.data(), (std::vector<std::uint8_t>{0x0C, 0x00, 0xFF, 0x80}));
    EXPECT_EQ(stream.bytesAvailable(), 0u);

    rt::URLStream refused;
    EventLog refusedLog;
    refusedLog.listen(refused);
    refused.load(rt::URLRequest("/etc/passwd"));
    rt::Scheduler::runPending();
    EXPECT_EQ(refusedLog.types, std::vector<std::string>{rt::Event::IO_ERROR});
    // A refused load must also end the connection, not only a completed one.
    EXPECT_FALSE(refused.connected());
}

}  // namespace
