#pragma once
// The GDAL configuration every raster read of src/geodata runs under, applied
// once per process by gdalReady() (gdal_dataset.h). Internal to src/geodata.
//
// Remote rasters (/vsicurl/, http://) are read with few requests and never
// wait for ever: no directory listing on open, only raster files requested,
// time-outs on connecting and on a transfer that stalls, and a few retries
// with a growing delay on the server errors that pass (429, 5xx). The
// time-outs and retries take a value already set in GDAL's configuration or
// in the environment (GDAL_HTTP_TIMEOUT, GDAL_HTTP_CONNECTTIMEOUT,
// GDAL_HTTP_LOW_SPEED_TIME, GDAL_HTTP_LOW_SPEED_LIMIT, GDAL_HTTP_MAX_RETRY,
// GDAL_HTTP_RETRY_DELAY) before the defaults below. The proxy variables
// (http_proxy, https_proxy, no_proxy) work through curl as usual.
//
// Defaults: connect 15 s; a transfer slower than 1000 bytes/s over 30 s ends
// (a server that drips, or accepts and never answers, holds a tile at most
// that long per request, each retry included); a request ends after 600 s; 2
// retries from 1 s on. A tile read that such a deadline ends is not built and
// says so; the fetch goes on with the next tile.

void applyGdalSettings();
