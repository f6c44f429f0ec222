#include "protocol/command_ids.h"
#include "server/accounts/account_commands.h"
#include "server/accounts/outbox.h"
#include "server/command/context.h"
#include "server/support/request_limit.h"

namespace quorvex::server {

namespace {

/// Room for a class that writes, but not for filling the outbox from one address.
constexpr int kMessagesAnHour = 20;

class SupportCommands {
public:
    explicit SupportCommands(Context& context)
        : context_(context), outbox_(context.Use<Outbox>()) {}

    int Create(Request& request) {
        // One form sends the writer's name here, the other a subject.
        const std::string heading = request.data.MyString();
        const std::string email = request.data.MyString();
        const std::string message = request.data.MyString_Large();
        request.data.Finished();
        if (!outbox_.HasRoomFor("a support message") ||
            !limit_.Allow(request.address, context_.Now())) {
            return RC::REQUEST_LIMIT;
        }
        outbox_.Post({.kind = "support",
                      .from = email,
                      .to = "Quorvex support",
                      .subject = "Support: " + heading,
                      .body = message});
        return RC::OKAY;
    }

private:
    Context& context_;
    Outbox& outbox_;
    RequestLimit limit_{kMessagesAnHour, std::chrono::hours(1)};
};

}  // namespace

void AddSupportCommands(Context& context) {
    context.Add(CID::SUPPORT_CREATE, Access::Player, &SupportCommands::Create);
}

}  // namespace quorvex::server
