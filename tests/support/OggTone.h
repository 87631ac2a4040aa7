// Ogg Vorbis fixtures encoded by the test itself with libvorbisenc: a sine tone of a chosen
// length, rate and channel count. A fixed stream serial makes the file the same on every run.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vorbis/vorbisenc.h>

namespace sfx {

inline bool WriteOggTone(const std::string& path, int channels, int rate, int frames, double freq, double amp) {
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.4f) != 0) {
        fclose(out);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 5521);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) {
        fwrite(page.header, 1, page.header_len, out);
        fwrite(page.body, 1, page.body_len, out);
    }

    const int step = 1024;
    // Blocks of samples, then a write of none, which ends the stream.
    for (int done = 0;; done += step) {
        int n = frames - done < step ? frames - done : step;
        if (n < 0) n = 0;
        if (n > 0) {
            float** in = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; i++) {
                float v = (float)(amp * std::sin(2 * M_PI * freq * (done + i) / rate));
                for (int c = 0; c < channels; c++) in[c][i] = v;
            }
        }
        vorbis_analysis_wrote(&vd, n);
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    fwrite(page.header, 1, page.header_len, out);
                    fwrite(page.body, 1, page.body_len, out);
                }
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&os, &page)) {
        fwrite(page.header, 1, page.header_len, out);
        fwrite(page.body, 1, page.body_len, out);
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    fclose(out);
    return true;
}

}  // namespace sfx
