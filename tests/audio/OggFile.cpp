/*
 * Synthesises a sine wave in memory and encodes it in one pass: the stream's header packets go to
 * the file first, then the encoder takes the whole tone, its blocks become packets, packets become
 * Ogg pages, and pages are appended to the file. The codec states build on one another, so they
 * are set up from info to stream and cleared in the reverse order.
 */
#include "tests/audio/OggFile.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <fstream>

namespace gf::test {

void WriteToneOgg(const std::string& path, float seconds, float hertz, int sampleRate) {
    std::ofstream out(path, std::ios::binary);
    auto write = [&](const ogg_page& page) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, sampleRate, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flush emits pages that are not yet full, so the headers are all written here and the first
    // audio packet starts on a fresh page, as Ogg Vorbis requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) write(page);

    // The fraction is cut off: 0.5 s at 22050 Hz gives 11025 frames.
    const int frames = int(seconds * float(sampleRate));
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i) buffer[0][i] = 0.5f * std::sin(6.2831853f * hertz * float(i) / float(sampleRate));
    vorbis_analysis_wrote(&dsp, frames);
    vorbis_analysis_wrote(&dsp, 0);  // end of stream

    // The zero-length write above has marked the end, so this loop drains the tone to its last
    // block.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) write(page);
        }
    }
    while (ogg_stream_flush(&stream, &page)) write(page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

}  // namespace gf::test
