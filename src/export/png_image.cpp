/*
 * Encodes a picture as PNG through two GDAL datasets: the pixels are first copied into an
 * in-memory one with four bands, which the PNG driver then copies into a memory file whose bytes
 * are returned. The message object is created first because the later steps report their failures
 * through it.
 */
#include "export/png_image.h"

#include <memory>

#include <gdal_priv.h>

#include "export/gdal_dataset.h"
#include "export/gdal_memory_file.h"
#include "export/gdal_messages.h"

namespace {

constexpr int kChannels = 4;

// A GDAL dataset of four byte bands over the picture's pixels.
TGdalDatasetPtr bandsOf(const TRgbaImage& image, const TGdalMessages& gdal)
{
    GDALDriver* memory = GetGDALDriverManager()->GetDriverByName("MEM");
    gdal.require(memory != nullptr, "в GDAL нет драйвера MEM");
    TGdalDatasetPtr dataset(memory->Create("", image.width, image.height, kChannels, GDT_Byte, nullptr));
    gdal.require(dataset != nullptr, "не удалось создать рисунок");
    // RasterIO takes a non-const buffer even for writing, where it just reads from it. The picture
    // must have at least one pixel for front() to be valid.
    auto* pixels = const_cast<std::uint8_t*>(&image.pixels.front().red);
    int bands[kChannels] = {1, 2, 3, 4};
    // The spacings describe interleaved pixels: 4 bytes to the next pixel, 4 * width to the next
    // row and 1 to the next band. In a picture 10 wide, rows start 40 bytes apart.
    gdal.require(dataset->RasterIO(GF_Write, 0, 0, image.width, image.height, pixels, image.width, image.height,
                                   GDT_Byte, kChannels, bands, kChannels, kChannels * image.width, 1,
                                   nullptr) == CE_None,
                 "не удалось заполнить рисунок");
    dataset->GetRasterBand(kChannels)->SetColorInterpretation(GCI_AlphaBand);
    return dataset;
}

} // namespace

std::string pngBytes(const TRgbaImage& image, const std::filesystem::path& file)
{
    // The band spacing relies on this layout; padding in TRgba would shift the channels.
    static_assert(sizeof(TRgba) == kChannels, "TRgba must be four packed bytes");
    const TGdalMessages gdal(file);
    const TGdalMemoryFile memory(".png");
    GDALDriver* png = GetGDALDriverManager()->GetDriverByName("PNG");
    gdal.require(png != nullptr, "в GDAL нет драйвера PNG");
    const TGdalDatasetPtr source = bandsOf(image, gdal);
    const TGdalDatasetPtr written(png->CreateCopy(memory.path().c_str(), source.get(), FALSE, nullptr, nullptr, nullptr));
    gdal.require(written != nullptr, "не удалось записать рисунок PNG");
    return memory.bytes();
}
