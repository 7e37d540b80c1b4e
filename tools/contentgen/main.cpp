// tollvane_contentgen --src <content sources> --out <content folder>
// Builds the sample content pack from the readable sources; see tools/README.md.
#include <exception>
#include <iostream>
#include <string>

#include "ContentPack.h"

int main(int argc, char** argv) {
    std::string src, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--src")
            src = argv[i + 1];
        else if (option == "--out")
            out = argv[i + 1];
    }
    if (src.empty() || out.empty()) {
        std::cerr << "usage: tollvane_contentgen --src <content sources> --out <content folder>\n";
        return 2;
    }
    try {
        contentgen::ContentPack pack(src);
        const auto written = pack.write(out);
        std::cout << "tollvane_contentgen: " << written.size() << " files written to " << out << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tollvane_contentgen: " << e.what() << "\n";
        return 1;
    }
}
