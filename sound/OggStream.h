#pragma once

#include <cstdint>

class OggDecoder;
class SoundBuffer;
struct SoundItem;

// Decodes bytes of PCM into the buffer at offset (two pieces when the range wraps), stopping at the
// end of the stream or an error; what was not decoded keeps the buffer's old bytes. False for 0
// bytes or a failed lock.
bool WriteDecodedPcm(SoundBuffer& buffer, uint32_t offset, uint32_t bytes, OggDecoder& decoder);

// One controller update of a streamed item: the first call fills the first half and starts the
// buffer; later calls refill the half the play cursor has left. A looping item restarts at its
// loop start (however short the sound); otherwise the data is followed by two halves of silence
// and the controller is finished.
void RefillOggStream(SoundItem& item, OggDecoder& decoder);
