// tollvane_contentgen --src <content sources> --out <content folder> [--only sounds|stories]
// Builds the sample content pack from the readable sources; see tools/README.md. "--only sounds"
// writes the sound effects and music alone, "--only stories" the story files alone.
#include <exception>
#include <iostream>
#include <string>

#include "ContentPack.h"

int main(int argc, char** argv) {
    std::string src, out, only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--src")
            src = argv[i + 1];
        else if (option == "--out")
            out = argv[i + 1];
        else if (option == "--only")
            only = argv[i + 1];
    }
    if (src.empty() || out.empty() || (!only.empty() && only != "sounds" && only != "stories")) {
        std::cerr << "usage: tollvane_contentgen --src <content sources> --out <content folder> [--only "
                     "sounds|stories]\n";
        return 2;
    }
    try {
        contentgen::ContentPack pack(src);
        const auto written = only.empty()       ? pack.write(out)
                             : only == "sounds" ? pack.writeSounds(out)
                                                : pack.writeStories(out);
        std::cout << "tollvane_contentgen: " << written.size() << " files written to " << out << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tollvane_contentgen: " << e.what() << "\n";
        return 1;
    }
}
