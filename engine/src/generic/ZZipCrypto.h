// The traditional zip encryption (PKWARE's stream cipher): three keys driven by CRC-32. Debian's
// minizip is built without it, so the zip reader decrypts raw entry bytes itself. Kept apart
// so the tests' zip writer encrypts with the very same rules.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>

class ZZipCrypto {
public:
    enum { HEADER_SIZE = 12 };

    explicit ZZipCrypto(const char* password)
    {
        m_table = get_crc_table();
        for (const char* p = password; p && *p; ++p)
            update(static_cast<uint8_t>(*p));
    }

    void decrypt(uint8_t* bytes, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            bytes[i] = static_cast<uint8_t>(bytes[i] ^ keyByte());
            update(bytes[i]);
        }
    }

    void encrypt(uint8_t* bytes, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            uint8_t plain = bytes[i];
            bytes[i] = static_cast<uint8_t>(plain ^ keyByte());
            update(plain);
        }
    }

private:
    uint32_t crc(uint32_t value, uint8_t byte) const
    {
        return static_cast<uint32_t>(m_table[(value ^ byte) & 0xff]) ^ (value >> 8);
    }
    uint8_t keyByte() const
    {
        uint32_t t = (m_keys[2] & 0xffff) | 2;
        return static_cast<uint8_t>((t * (t ^ 1)) >> 8);
    }
    void update(uint8_t byte)
    {
        m_keys[0] = crc(m_keys[0], byte);
        m_keys[1] = (m_keys[1] + (m_keys[0] & 0xff)) * 134775813u + 1;
        m_keys[2] = crc(m_keys[2], static_cast<uint8_t>(m_keys[1] >> 24));
    }

    const z_crc_t* m_table;
    uint32_t m_keys[3] = {305419896u, 591751049u, 878082192u};
};
