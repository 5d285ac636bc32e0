/*
 * Turns a mono float buffer into a complete Ogg Vorbis file held in a string. Samples go in chunks
 * into libvorbis, which hands back blocks and then packets; libogg gathers the packets into pages,
 * and finished pages are appended to the output. One Encoder holds the library state for all these
 * steps, and its parts must be set up in order, since the later ones build on the earlier.
 */
#include "assetgen/ogg_vorbis.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace assetgen {

namespace {

// Owns the encoder's state so that every exit path releases it.
struct Encoder {
  // Zeroed, because the destructor clears vc even when the rate is refused before
  // vorbis_comment_init has run.
  vorbis_info vi{};
  vorbis_comment vc{};
  vorbis_dsp_state vd{};
  vorbis_block vb{};
  ogg_stream_state os{};
  bool dsp = false, block = false, stream = false;

  // Runs in reverse order of setup: the analysis state still refers to vi while it is being
  // cleared, so vi goes last.
  ~Encoder() {
    if (stream) ogg_stream_clear(&os);
    if (block) vorbis_block_clear(&vb);
    if (dsp) vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
  }
};

void append_page(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string encode_ogg_vorbis(const std::vector<float>& samples, int rate, std::uint32_t serial,
                              float quality) {
  Encoder e;
  vorbis_info_init(&e.vi);
  if (vorbis_encode_init_vbr(&e.vi, 1, rate, quality) != 0)
    throw std::runtime_error("vorbis: the encoder refused the rate or quality");
  vorbis_comment_init(&e.vc);
  if (vorbis_analysis_init(&e.vd, &e.vi) != 0) throw std::runtime_error("vorbis: analysis init failed");
  e.dsp = true;
  vorbis_block_init(&e.vd, &e.vb);
  e.block = true;
  ogg_stream_init(&e.os, static_cast<int>(serial));
  e.stream = true;

  std::string out;
  ogg_page page;
  ogg_packet pkt;
  {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.vd, &e.vc, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.os, &id);
    ogg_stream_packetin(&e.os, &comments);
    // The three headers must come first, and the flush after them ends their page early, because
    // Vorbis audio has to begin on a fresh page.
    ogg_stream_packetin(&e.os, &codebooks);
    while (ogg_stream_flush(&e.os, &page) != 0) append_page(out, page);
  }

  constexpr size_t kChunk = 1024;
  size_t at = 0;
  bool ended = false, eos = false;
  // 2500 samples go in as 1024, 1024 and 452, then a last pass writes 0 and drains what the
  // encoder still holds.
  while (!ended) {
    if (at < samples.size()) {
      const size_t n = std::min(kChunk, samples.size() - at);
      float** buffer = vorbis_analysis_buffer(&e.vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
      vorbis_analysis_wrote(&e.vd, static_cast<int>(n));
      at += n;
    } else {
      vorbis_analysis_wrote(&e.vd, 0);  // end of stream
      ended = true;
    }
    while (vorbis_analysis_blockout(&e.vd, &e.vb) == 1) {
      vorbis_analysis(&e.vb, nullptr);
      vorbis_bitrate_addblock(&e.vb);
      while (vorbis_bitrate_flushpacket(&e.vd, &pkt) == 1) {
        ogg_stream_packetin(&e.os, &pkt);
        while (ogg_stream_pageout(&e.os, &page) != 0) {
          append_page(out, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  // pageout holds back a part-filled page, so this flush collects any remainder.
  while (!eos && ogg_stream_flush(&e.os, &page) != 0) {
    append_page(out, page);
    if (ogg_page_eos(&page)) eos = true;
  }
  if (!eos) throw std::runtime_error("vorbis: the stream did not end");
  return out;
}

}  // namespace assetgen
