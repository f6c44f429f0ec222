#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace quorvex::server {

// Files and folders that only their owner may read, reached through folders that the server holds
// open: what it does in one happens in that very folder, even if its name is given to a link or to
// another folder afterwards, and none of its own files is ever opened through a link. Failures
// throw: a folder that cannot be used throws std::runtime_error with one line that says why, and
// the rest std::system_error.

/// A folder held open. Copies share it.
class Folder {
public:
    /// Takes the descriptor of an open folder over.
    Folder(int descriptor, std::filesystem::path path);
    /// The folder as it is, with no check: for a test, or a folder that was checked already.
    static Folder Open(const std::filesystem::path& folder);

    int Descriptor() const { return *descriptor_; }
    /// Its name when it was opened, with no link on its way: for SQLite, which takes names, and for
    /// what the server says.
    const std::filesystem::path& Path() const { return path_; }

private:
    std::shared_ptr<const int> descriptor_;
    std::filesystem::path path_;
};

/// Opens the folder that the server keeps its data in. A missing folder is made, and each missing
/// one above it, each private from its first instant; a folder that exists keeps its mode. Refuses
/// a folder that belongs to another user or that others can write in, and so could put links in;
/// one below a folder that another user owns, or that others can write in without the sticky bit,
/// and so could put another folder in its place; a link to it that another user made; and one in
/// which one of `files` is a link, no file, or another user's, or one of `folders` is a link that
/// another user made. A refused folder is left as it was, with nothing made in it. What it gives
/// has the name of the folder itself, with no link on its way.
Folder OpenDataFolder(const std::filesystem::path& folder, std::span<const std::string_view> files,
                      std::span<const std::string_view> folders);

/// The folder `name` in `above`; none if it is missing and not to be made. A folder that it makes
/// is private from its first instant. A link there is followed only if this user or the system made
/// it, and what it leads to keeps its mode; a folder of this user's own that others may use is
/// closed to them, through what was opened. If the folder cannot be used, throws a line that says
/// truly why, and what to do.
std::optional<Folder> OpenSubfolder(const Folder& above, std::string_view name, bool make);

/// Whether the folder holds something of that name, a link included.
bool HasEntry(const Folder& folder, std::string_view name);
/// Creates the file and has it on the disk before returning. False, with nothing touched, if
/// something has that name already, a link included.
bool CreatePrivateFile(const Folder& folder, std::string_view name, std::string_view content = {});
/// Creates the file if need be; never writes through a link.
void AppendToPrivateFile(const Folder& folder, std::string_view name, std::string_view content);
/// The file's content, or none if there is no such file. Never reads through a link, and reads at
/// most `most` bytes.
std::optional<std::string> ReadPrivateFile(const Folder& folder, std::string_view name,
                                           std::size_t most);
/// Gives the file `from` the name `to` as well. False, with nothing changed, if `to` exists.
bool LinkFile(const Folder& folder, std::string_view from, std::string_view to);
/// False if it could not, with nothing changed.
bool RenameFile(const Folder& folder, std::string_view from, std::string_view to) noexcept;
/// Removes the name, never a folder, and never what a link leads to; false if it could not.
bool RemoveFile(const Folder& folder, std::string_view name) noexcept;
/// Puts the folder's names on the disk, as its files' contents already are.
void SyncFolder(const Folder& folder);

/// What a folder holds under one name, as the name itself is, not what a link leads to.
struct FolderEntry {
    std::string name;
    bool file = false;
    std::uintmax_t size = 0;
    uid_t owner = 0;
    std::chrono::system_clock::time_point changed{};
};
/// Skips what goes while it is listed.
std::vector<FolderEntry> ListFolder(const Folder& folder);

// By name, for the database, whose folder has been checked and whose name has no link on its way.

/// As above.
bool CreatePrivateFile(const std::filesystem::path& file, std::string_view content = {});
void SyncFolder(const std::filesystem::path& folder);

/// "alice", or "the user of uid 1001".
std::string UserName(uid_t user);

}  // namespace quorvex::server
