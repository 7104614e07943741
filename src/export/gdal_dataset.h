#pragma once
// A GDAL dataset owned as a unique_ptr: closed (and, for a file being
// written, flushed) when it goes out of scope.

#include <memory>

#include <gdal_priv.h>

struct TGdalDatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using TGdalDatasetPtr = std::unique_ptr<GDALDataset, TGdalDatasetCloser>;
