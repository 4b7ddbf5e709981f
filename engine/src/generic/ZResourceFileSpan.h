// An open archive entry of known length: the position, seek, tell and read rules every
// archive reader's open entry follows. A reader supplies only how bytes at a position come.
#pragma once

#include <cstdint>

#include "ZResource.h"

class ZResourceFileSpan : public ZResourceFile {
public:
    explicit ZResourceFileSpan(int64_t length) : m_length(length) {}

    int32_t seek(int32_t whence, int32_t offset) override;
    int32_t tell(int32_t* position) override;
    int32_t read(void* buffer, int32_t count) override;

protected:
    // Copies up to count bytes (never past the entry's end) from position into buffer;
    // answers how many came.
    virtual int64_t fetch(void* buffer, int64_t count, int64_t position) = 0;

private:
    int64_t m_length;
    int64_t m_position = 0;
};
