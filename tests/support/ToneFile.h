// A quarter of a second of a 440 Hz tone, 8 kHz mono 16-bit PCM, as a WAV file.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

inline void WriteTone(const std::string& path)
{
    std::vector<int16_t> samples(2000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(8000 * std::sin(2 * 3.14159265 * 440 * double(i) / 8000));
    auto le32 = [](std::ofstream& out, uint32_t v) { for (int b = 0; b < 4; ++b) out.put(char((v >> (8 * b)) & 0xFF)); };
    auto le16 = [](std::ofstream& out, uint16_t v) { out.put(char(v & 0xFF)); out.put(char(v >> 8)); };
    const uint32_t bytes = uint32_t(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    le32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    le32(out, 16);
    le16(out, 1);      // PCM
    le16(out, 1);      // mono
    le32(out, 8000);
    le32(out, 16000);  // bytes a second
    le16(out, 2);
    le16(out, 16);
    out.write("data", 4);
    le32(out, bytes);
    for (int16_t v : samples)
        le16(out, uint16_t(v));
}
