#include "server/accounts/outbox.h"

#include <sstream>
#include <stdexcept>

#include "server/context.h"
#include "server/private_files.h"

namespace quorvex::server {

namespace {

/// Keeps line breaks, of whichever convention, and escapes the other control characters.
std::string BodyText(const std::string& body) {
    std::string text;
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream pieces(line);
        std::string piece;
        std::getline(pieces, piece, '\r');
        do {
            text += EscapeControls(piece) + '\n';
        } while (std::getline(pieces, piece, '\r'));
    }
    return text;
}

std::string Header(const char* name, const std::string& value) {
    return name + (": " + EscapeControls(value)) + '\n';
}

std::filesystem::path OutboxFolder(const Context& context) {
    return context.DataFolder() / "outbox";
}

}  // namespace

bool OutboxHasRoom(const Context& context) {
    std::error_code missing;
    int mails = 0;
    std::uintmax_t bytes = 0;
    for (const auto& file : std::filesystem::directory_iterator(OutboxFolder(context), missing)) {
        ++mails;
        std::error_code gone;
        const std::uintmax_t size = file.file_size(gone);
        bytes += gone ? 0 : size;
    }
    return mails < kMostMails && bytes < kMostMailBytes;
}

void Post(Context& context, const Mail& mail) {
    if (!OutboxHasRoom(context)) {
        throw std::runtime_error("the outbox is full");
    }
    const Time now = context.Now();
    const std::string content =
        Header("Date", FormatTime(now, "%a, %d %b %Y %T +0000")) + Header("From", mail.from) +
        Header("To", mail.to) + Header("Subject", mail.subject) +
        Header("Content-Type", "text/plain; charset=utf-8") + '\n' + BodyText(mail.body);

    const std::filesystem::path folder = OutboxFolder(context);
    CreatePrivateFolder(folder);
    const std::string stem = FormatTime(now, "%Y%m%d-%H%M%S-") + mail.kind + '-';
    int number = 1;
    while (!CreatePrivateFile(folder / (stem + std::to_string(number) + ".eml"), content)) {
        ++number;
    }
}

}  // namespace quorvex::server
