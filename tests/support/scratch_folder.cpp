/*
 * Provides a temporary folder bound to an object's lifetime, and whole-file reads and writes in
 * binary mode, which keep bytes unchanged.
 */
#include "support/scratch_folder.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace quorvex::test {

ScratchFolder::ScratchFolder() {
    std::string name = std::filesystem::temp_directory_path() / "quorvex-XXXXXX";
    // mkdtemp replaces the X's in the buffer itself, so `name` holds the real path only
    // afterwards.
    if (mkdtemp(name.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), name);
    }
    path_ = name;
}

ScratchFolder::~ScratchFolder() {
    // The error code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ostringstream content;
    content << std::ifstream(file, std::ios::binary).rdbuf();
    return content.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& content) {
    // Replaces earlier content; the parent folder must exist.
    std::ofstream(file, std::ios::binary) << content;
}

}  // namespace quorvex::test
