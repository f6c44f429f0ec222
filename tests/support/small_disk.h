#pragma once

#include <cstddef>
#include <filesystem>

#include "support/scratch_folder.h"

namespace quorvex::test {

/// A real file system of a few hundred kilobytes, kept in memory, that can be filled to the last
/// byte: what a child's data folder on a small or full disk is. It is mounted over a scratch folder
/// in a mount namespace of the process's own, inside a user namespace of its own unless the process
/// may mount anyway, so that it needs no privileges and nothing else on the machine sees it.
///
/// It must be made while the process has one thread, before Qt's application object, and only
/// once in a process.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }

    /// Writes one file that takes every block that is left, so that the next write that needs
    /// room fails as on a full disk.
    void Fill();
    /// Removes that file again.
    void MakeRoom();

private:
    std::filesystem::path Filler() const { return Path() / ".filler"; }

    ScratchFolder folder_;
};

}  // namespace quorvex::test
