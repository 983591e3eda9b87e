// Writes the declarations that strain a text index: names that contain one another, and names so
// short that they occur everywhere.
//
//   generate_odd_names <folder> nested <count>   Nested.xojo_code: methods x, xx, ... up to
//                                                <count> letters, each declared once
//   generate_odd_names <folder> short <count>    ShortNames.xojo_code: <count> properties named
//                                                with one or two letters (a ... z, aa, ab, ...)
//
// The folder may already hold a project (from generate_project): the file is added to it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

std::string NestedMethods(std::size_t count) {
    std::string out = "#tag Module\nProtected Module Nested\n";
    for (std::size_t length = 1; length <= count; ++length) {
        out += "\t#tag Method, Flags = &h0\n\t\tSub " + std::string(length, 'x') +
               "()\n\t\tEnd Sub\n\t#tag EndMethod\n\n";
    }
    return out + "End Module\n#tag EndModule\n";
}

// The first count names of a, ..., z, aa, ab, ..., zz.
std::string ShortProperties(std::size_t count) {
    std::string out = "#tag Module\nProtected Module ShortNames\n";
    for (std::size_t k = 0; k < count && k < 26 + 26 * 26; ++k) {
        std::string name;
        if (k < 26) {
            name += static_cast<char>('a' + k);
        } else {
            name += static_cast<char>('a' + (k - 26) / 26);
            name += static_cast<char>('a' + (k - 26) % 26);
        }
        out += "\t#tag Property, Flags = &h0\n\t\t" + name + " As Integer\n\t#tag EndProperty\n\n";
    }
    return out + "End Module\n#tag EndModule\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: generate_odd_names <folder> nested|short <count>\n";
        return 2;
    }
    const fs::path folder = argv[1];
    const std::string_view kind = argv[2];
    const std::size_t count = std::strtoull(argv[3], nullptr, 10);
    if (count == 0 || (kind != "nested" && kind != "short")) {
        std::cerr << "the kind must be nested or short, the count a positive number\n";
        return 2;
    }
    fs::create_directories(folder);
    const bool nested = kind == "nested";
    const std::string text = nested ? NestedMethods(count) : ShortProperties(count);
    std::ofstream(folder / (nested ? "Nested.xojo_code" : "ShortNames.xojo_code"), std::ios::binary)
        << text;
    std::cout << text.size() << " bytes\n";
    return 0;
}
