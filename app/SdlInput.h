#pragma once

namespace app
{

/// Feeds the window's SDL events into the engine's input: mouse buttons and motion, touches,
/// and the keys the game knows (letters, space, return, backspace). Returns false once the
/// window was asked to close.
bool PumpSdlEvents();

} // namespace app
