// Story loading: the story list and the embedded story bodies at start-up and battle set-up, the
// fetch of a story body again, and the per-language story texts fetched on demand. Every failure
// writes one line to the debug log; nothing is retried.
#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "Data/Global.h"
#include "Storys/Story.h"
#include "Storys/StoryXml.h"
#include "rt/net/URLLoader.h"
#include "rt/system/Log.h"
#include "rt/value/ByteArray.h"
#include "rt/value/Xml.h"

namespace Data {

bool Global::loadingLang_justdone = false;

namespace {

constexpr const char* kSecurityError = "securityError";

// Downloads in flight. A loader stays here until a later request, so none is freed while it is
// still dispatching the event that finished it.
struct Download {
    std::shared_ptr<rt::URLLoader> loader;
    bool done = false;
};
std::vector<Download>& Downloads() {
    static std::vector<Download> list;
    return list;
}

std::shared_ptr<rt::URLLoader> StartDownload(
    const std::string& url, const std::vector<std::pair<const char*, rt::EventDispatcher::Listener>>& on) {
    auto& list = Downloads();
    std::erase_if(list, [](const Download& d) { return d.done; });
    auto loader = std::make_shared<rt::URLLoader>();
    rt::URLLoader* raw = loader.get();
    for (const auto& entry : on) {
        const auto& fn = entry.second;
        loader->addEventListener(entry.first, [raw, fn](rt::Event& e) {
            for (Download& d : Downloads())
                if (d.loader.get() == raw) d.done = true;
            fn(e);
        });
    }
    list.push_back({loader, false});
    loader->load(rt::URLRequest(url));
    return loader;
}

std::string LoadedText(const rt::Event& e) {
    auto* loader = dynamic_cast<rt::URLLoader*>(e.target);
    return loader ? loader->text() : std::string();
}

std::string EventText(const rt::Event& e) {
    if (const auto* io = dynamic_cast<const rt::IOErrorEvent*>(&e)) return io->text;
    return e.type;
}

// The root of a document, or a StoryXmlError with the parser's message.
rt::Xml ParseOrThrow(const std::string& text) {
    rt::Xml::Result r = rt::Xml::parse(text);
    if (!r.ok()) throw Storys::StoryXmlError(r.error);
    return r.root;
}

std::string AssetText(const EmbeddedFile& asset) {
    std::shared_ptr<rt::ByteArray> bytes = asset.newInstance();
    if (!bytes) throw Storys::StoryXmlError("embedded file " + asset.name + " cannot be read");
    const auto& data = bytes->data();
    return std::string(data.begin(), data.end());
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& v) {
    const auto b = v.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return v.substr(b, v.find_last_not_of(" \t\r\n") - b + 1);
}

// The text pieces directly inside an element.
std::string NodeText(const pugi::xml_node& n) {
    std::string out;
    for (pugi::xml_node c : n.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    return out;
}

}  // namespace

void Global::LoadStoryList() {
    try {
        const rt::Xml root = ParseOrThrow(AssetText(storylist_xml));
        for (const rt::Xml& e : root.children("story")) {
            auto s = std::make_shared<Storys::Story>();
            s->LoadStoryHeader(e);
            story.push_back(s);
            storyHash[s->storyid.value_or("")] = s;
        }
    } catch (const std::exception& err) {
        rt::trace(std::string("Error! t212 ") + err.what());
    }
}

std::string Global::LoadStory(const EmbeddedFile& asset, const std::string& id) {
    const auto found = storyHash.find(id);
    if (found == storyHash.end() || !found->second) {
        rt::trace("Error! t928.  story header not loaded");
        return "the story list holds no story " + id;
    }
    try {
        found->second->LoadStoryBody(ParseOrThrow(AssetText(asset)));
    } catch (const std::exception& err) {
        rt::trace(std::string("Error! t212943. ") + err.what());
        // Not read: the next try reads the file again rather than taking what came before the fault
        // for the whole story.
        found->second->bodyLoaded = false;
        return err.what();
    }
    return {};
}

void Global::LoadStories() {
    const EmbeddedFile* assets[] = {&story01_xml, &story02_xml, &story03_xml, &story04_xml,
                                    &story05_xml, &story06_xml, &story07_xml};
    for (int k = 0; k < 7; ++k) LoadStory(*assets[k], "story0" + std::to_string(k + 1));
}

bool Global::LoadStoryWithID(const std::string& id) {
    const EmbeddedFile* assets[] = {&story01_xml, &story02_xml, &story03_xml, &story04_xml,
                                    &story05_xml, &story06_xml, &story07_xml};
    for (int k = 0; k < 7; ++k) {
        if (id != "story0" + std::to_string(k + 1)) continue;
        const bool listed = storyHash.contains(id) && storyHash.at(id);
        const std::string why = LoadStory(*assets[k], id);
        if (why.empty()) return true;
        // A story played without its scenes, talk and staging is not the story: the load stops on
        // the file, as it does on any other file of the pack it cannot read.
        loadFailedFile = listed ? assets[k]->path : storylist_xml.path;
        loadFailedReason = why;
        rt::trace("Loading stopped: " + *loadFailedFile + ": " + why + ".");
        return false;
    }
    return true;
}

void Global::LoadAllStories() {
    LoadStoryList();
    LoadStories();
}

void Global::ReloadStory() {
    if (!storyChosen) return;
    // The body belongs to the story it was asked for, even if another one is chosen meanwhile.
    std::shared_ptr<Storys::Story> target = storyChosen;
    StartDownload("StoryScript/" + target->storyid.value_or("null") + ".xml",
                  {{rt::Event::COMPLETE, [target](rt::Event& e) { onLoadedStory(e, target); }},
                   {rt::Event::IO_ERROR, [](rt::Event& e) { loaderIOErrorHandler(e); }}});
}

void Global::onLoadedStory(rt::Event& e, const std::shared_ptr<Storys::Story>& requestedFor) {
    if (!requestedFor) return;
    // Characters of a running battle may still point at records of the bars being replaced: those
    // bars are kept for as long as the program runs (reloads are rare authoring steps).
    static std::vector<std::shared_ptr<Storys::StoryBar>> replaced;
    replaced.insert(replaced.end(), requestedFor->bar.begin(), requestedFor->bar.end());
    requestedFor->bodyLoaded = false;
    try {
        requestedFor->LoadStoryBody(ParseOrThrow(LoadedText(e)));
    } catch (const std::exception& err) {
        rt::trace(std::string("Error! t212943918. ") + err.what());
    }
}

void Global::loaderIOErrorHandler(rt::Event& e) {
    rt::trace("ioErrorHandler: " + EventText(e));
}

void Global::LoadStoryLangList() {
    StartDownload("story/storylanglist.xml",
                  {{rt::Event::COMPLETE, [](rt::Event& e) { onLoadedStoryLangList(e); }}});
}

void Global::ReadStoryLangList(const std::string& text) {
    const rt::Xml root = ParseOrThrow(text);
    std::optional<std::string> last;  // carries over from one <story> to the next
    for (const rt::Xml& s : root.children("story")) {
        for (const rt::Xml& c : s.children()) {
            if (c.name() == "storyid") {
                last = Storys::xml::TextOf(c);
                StoryLangExist[*last] = {};
            } else if (c.name() == "storylang") {
                for (pugi::xml_node n : c.node().children()) {
                    std::string code;
                    if (n.type() == pugi::node_element) {
                        code = Trim(NodeText(n));
                    } else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
                        code = Trim(n.value());
                    } else {
                        continue;
                    }
                    if (!last)
                        throw Storys::StoryXmlError("language " + code + " listed before any story id");
                    StoryLangExist[*last][code] = true;
                }
            }
        }
    }
}

void Global::onLoadedStoryLangList(rt::Event& e) {
    try {
        ReadStoryLangList(LoadedText(e));
    } catch (const std::exception& err) {
        rt::trace(std::string("Error! t4558975456. ") + err.what());
    }
}

void Global::LoadStoryLangFromWeb(const std::string& storyid, const std::string& code) {
    const std::string lc = Lower(code);
    const auto listed = StoryLangExist.find(storyid);
    if (listed == StoryLangExist.end() || !listed->second.contains(lc)) return;
    if (!storyChosen || storyChosen->lang.contains(code)) return;
    if (loadingLang_storyid) return;
    loadingLang_storyid = storyid;
    loadingLang_lang = code;
    std::string n = storyid;
    if (const auto at = n.find("story"); at != std::string::npos) n.erase(at, 5);
    StartDownload("story/" + lc + "/" + n + ".xml",
                  {{rt::Event::COMPLETE, [](rt::Event& e) { onLoadedStoryLang(e); }},
                   {rt::Event::IO_ERROR, [](rt::Event& e) { storyLangIoErrorHandler(e); }},
                   {kSecurityError, [](rt::Event& e) { storyLangSecurityErrorHandler(e); }}});
}

void Global::onLoadedStoryLang(rt::Event& e) {
    try {
        const rt::Xml root = ParseOrThrow(LoadedText(e));
        const auto found = loadingLang_storyid ? storyHash.find(*loadingLang_storyid) : storyHash.end();
        if (found == storyHash.end() || !found->second)
            throw Storys::StoryXmlError("no story " + loadingLang_storyid.value_or("null"));
        found->second->LoadStoryLang(root, loadingLang_lang.value_or(""));
        rt::trace("done load story lang from " + *loadingLang_storyid + " " + loadingLang_lang.value_or(""));
        loadingLang_storyid.reset();
        loadingLang_lang.reset();
        loadingLang_justdone = true;
    } catch (const std::exception& err) {
        rt::trace(std::string("Error! t845343534. ") + err.what());
        // A file that cannot be applied ends the download all the same, so later ones may start.
        loadingLang_storyid.reset();
        loadingLang_lang.reset();
    }
}

void Global::storyLangIoErrorHandler(rt::Event& /*e*/) {
    loadingLang_storyid.reset();
    loadingLang_lang.reset();
}

void Global::storyLangSecurityErrorHandler(rt::Event& /*e*/) {
    loadingLang_storyid.reset();
    loadingLang_lang.reset();
}

std::string Global::GetDownloadPath(const std::string& /*name*/) {
    return "./";
}

}  // namespace Data
