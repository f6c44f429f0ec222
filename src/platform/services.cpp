/*
 * Keeps one shared set of pointers to the platform's services, which their owners set and clear,
 * and hands them out as references after a null check.
 */
#include "platform/services.h"

#include <stdexcept>
#include <string>

namespace quorvex::platform {
namespace {

template <typename Service>
Service& Required(Service* service, const char* name) {
    if (service == nullptr) {
        // `name` completes the message, as in "The platform has no clock".
        throw std::logic_error(std::string("The platform has no ") + name);
    }
    return *service;
}

}  // namespace

Services& Installed() {
    // Made on the first call, with every pointer null.
    static Services services;
    return services;
}

Clock& GetClock() {
    return Required(Installed().clock, "clock");
}
Files& GetFiles() {
    return Required(Installed().files, "files");
}
Network& GetNetwork() {
    return Required(Installed().network, "network");
}
Pictures& GetPictures() {
    return Required(Installed().pictures, "pictures");
}
Sounds& GetSounds() {
    return Required(Installed().sounds, "sounds");
}
TextMetrics& GetTextMetrics() {
    return Required(Installed().textMetrics, "text metrics");
}

}  // namespace quorvex::platform
