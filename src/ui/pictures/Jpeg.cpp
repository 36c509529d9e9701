/*
 * Converts between JPEG bytes and 32-bit pixels with libjpeg, keeping both forms in the image.
 * Decode works in two steps, ReadHeader and DecodeRows, so that the size can be checked and the
 * bitmap allocated between them. Assign compresses with EncodeRows and then decodes the result, so
 * the bitmap shows the losses that a saved file would have. When a load or a compression fails,
 * the exception leaves the kept bytes and pixels as they were.
 */
#include "ui/pictures/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

// libjpeg reports a fatal error by calling error_exit, which must not return. We leave it by longjmp,
// and only the functions below stand between setjmp and the library: they hold no object with a
// destructor, allocate nothing of ours and call nothing that throws. C++ code runs between the steps.

namespace {

// Manager has to stay the first member: the library hands back a pointer to it, which ErrorExit
// casts to the whole struct.
struct TJpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};

void ErrorExit(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<TJpegError*>(cinfo->err)->Jump, 1); }
void OutputMessage(j_common_ptr) {} // nothing goes to the console of the host

// The job belongs to the caller and is reached by pointer, since locals changed after setjmp have
// indeterminate values once longjmp returns.
struct TDecodeJob {
    jpeg_decompress_struct Info;
    TJpegError Error;
    bool Created = false;
    bool Cmyk = false;
};

// Reads the header and chooses the output format. False when the bytes are not a readable JPEG.
bool ReadHeader(TDecodeJob* job, const uint8_t* data, size_t size) {
    job->Info.err = jpeg_std_error(&job->Error.Manager);
    // Set after jpeg_std_error, which fills in the whole manager and would overwrite these two
    // handlers.
    job->Error.Manager.error_exit = ErrorExit;
    job->Error.Manager.output_message = OutputMessage;
    if (setjmp(job->Error.Jump)) return false;
    jpeg_create_decompress(&job->Info);
    job->Created = true;
    jpeg_mem_src(&job->Info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&job->Info, TRUE) != JPEG_HEADER_OK) return false;
    job->Cmyk = job->Info.jpeg_color_space == JCS_CMYK || job->Info.jpeg_color_space == JCS_YCCK;
    // libjpeg turns YCCK into CMYK but not CMYK into RGB, so such images come out as CMYK and
    // DecodeRows finishes the conversion.
    job->Info.out_color_space = job->Cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    // Fills in output_width and output_height, which Decode needs before decompression starts.
    jpeg_calc_output_dimensions(&job->Info);
    return true;
}

// Decodes into rows of 4 bytes per pixel, blue first. False on an error or a warning about damaged data.
bool DecodeRows(TDecodeJob* job, uint8_t* first, int stride) {
    // A new jump point is needed here: the one set in ReadHeader died when that function returned.
    if (setjmp(job->Error.Jump)) return false;
    jpeg_start_decompress(&job->Info);
    const bool adobe = job->Info.saw_Adobe_marker;
    while (job->Info.output_scanline < job->Info.output_height) {
        // The library advances output_scanline with the rows it delivers, which also ends the
        // loop.
        JSAMPROW row = first + size_t(job->Info.output_scanline) * stride;
        jpeg_read_scanlines(&job->Info, &row, 1);
        if (job->Cmyk) {
            for (JDIMENSION x = 0; x < job->Info.output_width; ++x) {
                uint8_t* p = row + x * 4;
                // Copied out first, because the converted pixel overwrites the same four bytes.
                unsigned c = p[0], m = p[1], y = p[2], k = p[3];
                // Files with the Adobe marker store inks inverted, 255 meaning none; others are
                // flipped to match. Cyan 55 and black 127 become 200 and 128, giving a red of 200
                // * 128 / 255 = 100.
                if (!adobe) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
                p[2] = uint8_t(c * k / 255), p[1] = uint8_t(m * k / 255), p[0] = uint8_t(y * k / 255);
                p[3] = 0;
            }
        }
    }
    jpeg_finish_decompress(&job->Info);
    // Damaged data often gives just a warning and made-up pixels, so one warning is enough to
    // reject the image.
    return job->Error.Manager.num_warnings == 0;
}

struct TEncodeJob {
    jpeg_compress_struct Info;
    TJpegError Error;
    bool Created = false;
    unsigned char* Out = nullptr; // malloc'ed by the library
    unsigned long OutSize = 0;
};

bool EncodeRows(TEncodeJob* job, const uint8_t* first, int stride, int width, int height, int quality) {
    job->Info.err = jpeg_std_error(&job->Error.Manager);
    job->Error.Manager.error_exit = ErrorExit;
    job->Error.Manager.output_message = OutputMessage;
    if (setjmp(job->Error.Jump)) return false;
    jpeg_create_compress(&job->Info);
    job->Created = true;
    jpeg_mem_dest(&job->Info, &job->Out, &job->OutSize);
    job->Info.image_width = JDIMENSION(width);
    job->Info.image_height = JDIMENSION(height);
    job->Info.input_components = 4;
    job->Info.in_color_space = JCS_EXT_BGRX;
    // Takes its defaults from in_color_space, so the input format must be set before this call.
    jpeg_set_defaults(&job->Info);
    jpeg_set_quality(&job->Info, quality, TRUE);
    jpeg_start_compress(&job->Info, TRUE);
    while (job->Info.next_scanline < job->Info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(first) + size_t(job->Info.next_scanline) * stride;
        jpeg_write_scanlines(&job->Info, &row, 1);
    }
    jpeg_finish_compress(&job->Info);
    return true;
}

const wchar_t* const BadJpeg = L"JPEG 图像数据损坏，无法读取";

} // namespace

TJpegImage::TJpegImage() = default;
TJpegImage::~TJpegImage() = default;

void TJpegImage::Decode(const std::vector<uint8_t>& data) {
    auto job = std::make_unique<TDecodeJob>();
    // Frees the decompressor on each way out, throws included. Declared after job, it runs while
    // the job still exists.
    struct Destroy {
        TDecodeJob* Job;
        ~Destroy() {
            if (Job->Created) jpeg_destroy_decompress(&Job->Info);
        }
    } destroy{job.get()};
    if (data.empty() || !ReadHeader(job.get(), data.data(), data.size())) throw EInvalidGraphic(BadJpeg);
    CheckImageSize(job->Info.output_width, job->Info.output_height);
    TBitmap decoded(int(job->Info.output_width), int(job->Info.output_height), TPixelFormat::pf32bit);
    if (!DecodeRows(job.get(), static_cast<uint8_t*>(decoded.ScanLine(0)), decoded.RowBytes()))
        throw EInvalidGraphic(BadJpeg);
    // The last step, so that a throw above leaves the old bitmap untouched.
    FBitmap.Assign(decoded);
}

void TJpegImage::LoadFromStream(TStream& stream) {
    std::vector<uint8_t> data = ReadRest(stream);
    Decode(data);
    FData = std::move(data);
    Changed();
}

void TJpegImage::SaveToStream(TStream& stream) {
    if (!FData.empty()) stream.WriteBuffer(FData.data(), int32_t(FData.size()));
}

std::unique_ptr<TGraphic> TJpegImage::Clone() const {
    auto copy = std::make_unique<TJpegImage>();
    copy->FData = FData;
    copy->FBitmap.Assign(const_cast<TBitmap&>(FBitmap));
    return copy;
}

void TJpegImage::Assign(TGraphic& source) {
    // Compressing the image's own pixels again would only lose quality.
    if (&source == this) return;
    TBitmap pixels;
    pixels.Assign(source);
    // An empty source empties this image, as libjpeg refuses to compress a picture without pixels.
    if (pixels.Empty()) {
        FData.clear();
        FBitmap.Clear();
        Changed();
        return;
    }
    // EncodeRows reads four bytes per pixel, whatever format the source had.
    pixels.SetPixelFormat(TPixelFormat::pf32bit);
    TEncodeJob job;
    bool ok = EncodeRows(&job, static_cast<uint8_t*>(pixels.ScanLine(0)), pixels.RowBytes(), pixels.Width(),
                         pixels.Height(), 90);
    std::vector<uint8_t> out;
    if (ok) out.assign(job.Out, job.Out + job.OutSize);
    if (job.Created) jpeg_destroy_compress(&job.Info);
    std::free(job.Out);
    if (!ok) throw EInvalidGraphic(L"JPEG 图像压缩失败");
    Decode(out);
    FData = std::move(out);
    Changed();
}
