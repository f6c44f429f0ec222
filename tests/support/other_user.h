#pragma once

#include <filesystem>
#include <functional>
#include <sys/types.h>

namespace quorvex::test {

/// A real user other than root, which runs the tests: nobody.
inline constexpr uid_t kOtherUser = 65534;
inline constexpr gid_t kOtherGroup = 65534;

/// Whether this process may become the other user: it runs as root.
bool CanBecomeOtherUser();
/// Runs `work` in a child process that has become the other user, and waits for it. Throws, with
/// what the child said, if the work threw or the child could not become that user.
void AsOtherUser(const std::function<void()>& work);
/// Gives up this process's ids for the other user's for good, or ends the process with status
/// 127: for a child that is about to run a program.
void BecomeOtherUserOrExit() noexcept;
/// Gives the file or folder, as it is, to the other user.
void GiveToOtherUser(const std::filesystem::path& path);

}  // namespace quorvex::test
