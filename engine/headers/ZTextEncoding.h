// Character access for the six text encodings every text face accepts: read one character
// forward or backward, write one, and count, locate, insert and delete characters in a
// zero-terminated string. Pure functions over the caller's memory, callable from any thread.
//
// The text faces, the paragraph engine and text editing all decode through here. Positions
// are unit indices; character indices count characters. A string ends at its first unit that
// is 0, and every operation stays inside the string and its terminator: backward walks stop
// at unit 0, and an unknown encoding reads as the end.
#pragma once

#include <cstdint>

enum {
    Z_TEXT_ENCODING_8BIT = 0,     // one byte per code point 0-255
    Z_TEXT_ENCODING_UTF8 = 1,
    Z_TEXT_ENCODING_32BIT = 2,    // host-order 32-bit units; a surrogate pair may take two
    Z_TEXT_ENCODING_UTF16LE = 3,
    Z_TEXT_ENCODING_UTF16BE = 4,
    Z_TEXT_ENCODING_64BIT = 5,    // host-order 64-bit units, one code point each
};

class ZTextEncoding {
public:
    // Looks for a byte-order mark: FF FE (UTF-16 LE) or FE FF (UTF-16 BE) in data of at least
    // 3 bytes, EF BB BF (UTF-8) in data of at least 4; otherwise 8-bit. The mark is not
    // skipped. false, with encoding untouched, for null data or a length <= 0.
    static bool detectEncoding(const void* data, int64_t length, int64_t* encoding);

    // Forward: reads the character at *index and moves past it; 0 is the end of the string
    // (also a 0 inside a UTF-8 sequence, where the index stops on that 0). Backward: moves to
    // the previous character and reads it; at index 0 it answers 0 and stays. An unknown
    // encoding answers 0 and leaves the index, so no decoding loop can spin on it.
    static int64_t decodeChar(int64_t encoding, const void* text, int64_t* index, bool forward);

    // Appends one character at unit *length and advances it; writes no terminator. Values
    // the encoding cannot hold become '?'. Writes at most 8 bytes.
    static void encodeChar(int64_t encoding, void* buffer, int64_t* length, int64_t codePoint);

    // Characters before the terminator.
    static int64_t countChars(int64_t encoding, const void* text);
    // Units before the terminator.
    static int64_t getLength(int64_t encoding, const void* text);
    // Unit index where character n starts; the terminator's index for n = the number of
    // characters; -1 for a negative n or one past the end.
    static int64_t getCharOffset(int64_t encoding, const void* text, int64_t n);
    // Inserts a character before character n when the lengthened string and its terminator
    // fit in bufferSize bytes; otherwise nothing changes.
    static void insertChar(int64_t encoding, void* text, int64_t n, int64_t bufferSize,
                           int64_t codePoint);
    // Removes character n; nothing for n out of range.
    static void deleteChar(int64_t encoding, void* text, int64_t n);
};
