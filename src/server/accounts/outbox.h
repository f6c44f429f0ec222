#pragma once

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

/// Stands in for sending mail: writes it as a new file into `outbox/` in the data folder. Throws if
/// the file cannot be written.
void Post(Context& context, const Mail& mail);

}  // namespace quorvex::server
