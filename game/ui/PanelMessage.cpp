/*
 * Keeps at most `room` bytes of the error's own text; the appended pointer comes on top of that.
 */
#include "game/ui/PanelMessage.h"

std::string PanelMessage(const std::string& error, std::size_t room) {
    if (error.size() <= room) return error;
    // With room 4 and a three-byte character at bytes 3 to 5, cut backs up to 3.
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(error[cut]) & 0xC0) == 0x80) --cut;
    return error.substr(0, cut) + " ...\n\n(the game's log holds the whole message)";
}
