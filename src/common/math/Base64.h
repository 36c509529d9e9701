// Base64 of RFC 4648's standard alphabet, written without "=" padding. The texts are single-byte.
#pragma once

#include <cstdint>

// Dest needs (4 x SrcLen) / 3 + 2 bytes; DestLen receives the characters written.
void EncodeBase64(const uint8_t* Src, int32_t SrcLen, char* Dest, int32_t& DestLen);
// Dest needs (SrcLen / 4) x 3 + 2 bytes. A length of the form 4k + 1 is a caller's fault (an assertion);
// foreign characters decode silently (as 16), "=" as 0.
void DecodeBase64(const char* Src, int32_t SrcLen, uint8_t* Dest, int32_t& DestLen);
