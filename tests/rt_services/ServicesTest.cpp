// The small services: debug log, frame queue, safe paths, folders and XML.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "rt/net/SafePath.h"
#include "rt/storage/Paths.h"
#include "rt/system/Log.h"
#include "rt/system/Scheduler.h"
#include "rt/value/Xml.h"

namespace {

// Calls the small services directly and checks what they return. The log, the task queue and the
// folder settings are static and outlive a test, so the tests clear them first or put them back at
// the end. The log ties in with the queue, since an exception in a task shows up there as a line.
// Path and XML tests feed broken input and expect a refusal as a result, not an exception.
// EnvScope lends the folder tests their environment variables.
TEST(LogTest, CaptureSeesLinesAndRecentKeepsTheLast) {
    rt::Log::clearRecent();
    {
        rt::Log::Capture outer;
        {
            rt::Log::Capture inner;
            rt::trace("Frame not defined [3]");
            EXPECT_EQ(inner.lines(), std::vector<std::string>{"Frame not defined [3]"});
        }
        rt::trace("second");
        EXPECT_EQ(outer.lines(), (std::vector<std::string>{"Frame not defined [3]", "second"}));
        // With the two lines before, 302 are traced, more than the log keeps, so the oldest drop
        // out.
        for (int i = 0; i < 300; ++i) rt::trace("line " + std::to_string(i));
    }
    EXPECT_EQ(rt::Log::recent(2), (std::vector<std::string>{"line 298", "line 299"}));
    EXPECT_EQ(rt::Log::recent().size(), rt::Log::kKeep);
    EXPECT_TRUE(rt::Log::recentContains("line 299"));
    EXPECT_FALSE(rt::Log::recentContains("Frame not defined"));  // pushed out
}

TEST(SchedulerTest, TasksRunOnTheNextPumpAndTheirOwnPostsWaitAFrame) {
    rt::Scheduler::clear();
    std::vector<std::string> order;
    rt::Scheduler::post([&] {
        order.push_back("a");
        rt::Scheduler::post([&] { order.push_back("c"); });
    });
    rt::Scheduler::post([&] { order.push_back("b"); });
    EXPECT_TRUE(order.empty());
    // Returns the number of tasks run. The task posted by the first one waits, so a task that
    // posts itself again cannot keep one pump going forever.
    EXPECT_EQ(rt::Scheduler::runPending(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(rt::Scheduler::runPending(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(SchedulerTest, AThrowingTaskIsLoggedAndTheOthersStillRun) {
    rt::Scheduler::clear();
    rt::Log::Capture log;
    bool ran = false;
    rt::Scheduler::post([] { throw std::runtime_error("Invalid Sprite file."); });
    // Posted after the throwing task, so it runs only if runPending catches the exception and goes
    // on.
    rt::Scheduler::post([&] { ran = true; });
    rt::Scheduler::runPending();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.contains("Invalid Sprite file."));
}

TEST(SafePathTest, RefusesPathsThatLeaveTheirFolder) {
    // Only a whole component of two dots is refused, so a..b and ... pass, while a/../b fails
    // although it would stay inside. The explicit length keeps the NUL byte in the string.
    const std::pair<std::string, bool> cases[] = {
        {"spt/deep.spt", true}, {"bg/1.bgi", true},
        {"a/./b", true},        {"a..b/c..", true},
        {"...", true},          {"", false},
        {"/etc/passwd", false}, {"..", false},
        {"../x", false},        {"a/../b", false},
        {"a/..", false},        {"a\\b", false},
        {"..\\x", false},       {std::string("a\0/b", 4), false},
    };
    for (const auto& [path, ok] : cases) {
        EXPECT_EQ(rt::SafePath::isSafe(path), ok) << rt::SafePath::printable(path);
        std::string why;
        std::string resolved = rt::SafePath::resolve("/base", path, &why);
        EXPECT_EQ(resolved.empty(), !ok);
        EXPECT_EQ(why.empty(), ok);
    }
    EXPECT_EQ(rt::SafePath::resolve("/base/", "x/y"), "/base/x/y");
    EXPECT_EQ(rt::SafePath::printable(std::string("a\0\n", 3)), "a\\x00\\x0A");
}

// Sets one environment variable for a scope, or removes it when value is null, and puts the old
// state back at the end. Nested scopes undo in reverse order.
class EnvScope {
  public:
    EnvScope(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvScope() {
        if (previous_) {
            ::setenv(name_, previous_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the scope, as a string literal does.
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(PathsTest, DataFolderFollowsXdgThenHomeAndCanBeSet) {
    {
        EnvScope xdg("XDG_DATA_HOME", "/srv/xdg");
        EXPECT_EQ(rt::Paths::dataDir(), "/srv/xdg/tollvane");
    }
    {
        // A relative XDG_DATA_HOME is skipped and HOME decides. Both scopes end with this block,
        // before the override below.
        EnvScope xdg("XDG_DATA_HOME", "relative/ignored");
        EnvScope home("HOME", "/home/player");
        EXPECT_EQ(rt::Paths::dataDir(), "/home/player/.local/share/tollvane");
    }
    rt::Paths::setDataDir("/tmp/run-data");
    EXPECT_EQ(rt::Paths::dataDir(), "/tmp/run-data");
    // Takes the override away, which would otherwise reach later tests.
    rt::Paths::setDataDir("");
    EXPECT_NE(rt::Paths::dataDir(), "/tmp/run-data");
}

TEST(PathsTest, ContentFolderIsBesideTheExecutable) {
    EXPECT_EQ(rt::Paths::contentDir(), rt::Paths::executableDir() + "/content");
    EXPECT_EQ(rt::Paths::executableDir().front(), '/');
    rt::Paths::setContentDir("/opt/pack");
    EXPECT_EQ(rt::Paths::contentDir(), "/opt/pack");
    rt::Paths::setContentDir("");
}

TEST(XmlTest, NonXmlGivesAnErrorNotAnException) {
    const char* cases[] = {
        "",
        "Not Found",
        "<html><body>502 Bad Gateway",
        "<reply><code>1</reply>",
        "<a/><b/>",
        "\x01\x02\x03",
        "{\"json\": true}",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        rt::Xml::Result r = rt::Xml::parse(text);
        EXPECT_FALSE(r.ok());
        // rfind from position 0 tests only the start of the text, so 0 means the message begins
        // with Not XML.
        EXPECT_EQ(r.error.rfind("Not XML", 0), 0u) << r.error;
        EXPECT_TRUE(r.root.empty());
        // Accessors on the empty root are harmless.
        EXPECT_EQ(r.root.attr("x", "d"), "d");
        EXPECT_TRUE(r.root.children().empty());
        EXPECT_TRUE(r.root.child("x").empty());
    }
}

TEST(XmlTest, AccessorsReadAttributesAndChildren) {
    rt::Xml::Result r = rt::Xml::parse(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<story name=\"Yellow &amp; Red\" act=\"2\" lv=\" 7 \" hex=\"0x10\" bad=\"abc\" f=\"3.9\" "
        "neg=\"-2.5\">\n"
        "  <bar id=\"1\"><talk>Hello</talk></bar>\n"
        "  <note/>\n"
        "  <bar id=\"2\"><talk><![CDATA[<b>bold</b>]]></talk></bar>\n"
        "</story>");
    ASSERT_TRUE(r.ok()) << r.error;
    rt::Xml story = r.root;
    EXPECT_EQ(story.name(), "story");
    EXPECT_EQ(story.attr("name"), "Yellow & Red");
    EXPECT_TRUE(story.hasAttr("act"));
    EXPECT_FALSE(story.hasAttr("missing"));
    EXPECT_EQ(story.attr("missing", "none"), "none");
    EXPECT_EQ(story.attrInt("act"), 2);
    EXPECT_EQ(story.attrInt("lv"), 7);
    EXPECT_EQ(story.attrInt("hex"), 16);
    EXPECT_EQ(story.attrInt("bad"), 0);
    // Fractions are cut toward zero: 3.9 gives 3 and -2.5 gives -2, where rounding down would give
    // -3.
    EXPECT_EQ(story.attrInt("f"), 3);
    EXPECT_EQ(story.attrInt("neg"), -2);
    EXPECT_EQ(story.attrInt("missing", -1), -1);
    // The default is for a missing attribute only. One that is present but not a number gives NaN
    // here and 0 from attrInt.
    EXPECT_TRUE(std::isnan(story.attrNumber("bad", 0)));
    EXPECT_EQ(story.attrNumber("neg", 0), -2.5);

    std::vector<rt::Xml> bars = story.children("bar");
    ASSERT_EQ(bars.size(), 2u);
    // The line breaks between the elements do not count as children.
    EXPECT_EQ(story.children().size(), 3u);
    EXPECT_EQ(bars[1].attrInt("id"), 2);
    EXPECT_EQ(bars[0].child("talk").text(), "Hello");
    EXPECT_EQ(bars[1].child("talk").text(), "<b>bold</b>");
    EXPECT_EQ(story.child("note").text(), "");

    // A child handle keeps the document alive on its own.
    rt::Xml kept = bars[0].child("talk");
    // Drops every other handle to the document, so kept alone holds it.
    r = rt::Xml::Result{};
    story = rt::Xml();
    bars.clear();
    EXPECT_EQ(kept.text(), "Hello");
}

}  // namespace
