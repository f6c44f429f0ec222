#pragma once

#include <filesystem>

namespace quorvex::test {

/// A disk that fails when told to, and whose power can be cut. While it exists, every database
/// that opens keeps its files on it, and the server's own flush of its log goes through it too. It
/// keeps a copy of each file as it was at its last sync: all that a power cut leaves.
///
/// Only one may exist at a time, and the databases that open on it must close before it goes.
class FragileDisk {
public:
    FragileDisk();
    ~FragileDisk();
    FragileDisk(const FragileDisk&) = delete;
    FragileDisk& operator=(const FragileDisk&) = delete;

    /// The next sync of a file fails, as when the disk could not write what it was given.
    void FailNextSync();
    /// Until `MakeRoom`, every write finds the disk full.
    void Fill();
    void MakeRoom();

    /// Writes into `copy` what a power cut right now would leave of the files in `folder`: each as
    /// it was at its last sync, under its own name. The running databases notice nothing.
    void CutPower(const std::filesystem::path& folder, const std::filesystem::path& copy) const;

    /// The syncs that have succeeded so far.
    int Syncs() const;
};

}  // namespace quorvex::test
