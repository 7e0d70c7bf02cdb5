/*
 * Rejects a null set-up record with a message; a non-null one passes and empties the message, its
 * fields unread.
 */
#include "render/Graphics.h"

namespace Graphics {

bool ValidateSetup(const Setup* setup, std::string& message) {
    if (!setup) {
        message = "Invalid pointer passed for Setup struct.";
        return false;
    }
    message.clear();
    return true;
}

}  // namespace Graphics
