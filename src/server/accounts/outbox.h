#pragma once

#include <cstdint>
#include <string>

namespace quorvex::server {

class Context;

struct Mail {
    /// One word, for the file's name.
    std::string kind;
    std::string from;
    std::string to;
    std::string subject;
    std::string body;
};

/// The outbox holds at most this many files, or about this many bytes, until somebody empties it.
inline constexpr int kMostMails = 2000;
inline constexpr std::uintmax_t kMostMailBytes = 32 << 20;

/// Whether the outbox has room for another mail.
bool OutboxHasRoom(const Context& context);

/// Stands in for sending mail: writes it as a new file into `outbox/` in the data folder. Throws if
/// the file cannot be written, and if the outbox is full: ask `OutboxHasRoom` first. Only inside a
/// command's work: the file appears once that work is on the disk, and never if it is undone.
void Post(Context& context, const Mail& mail);

}  // namespace quorvex::server
