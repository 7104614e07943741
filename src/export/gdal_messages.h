#pragma once
// GDAL as the export library uses it: its drivers registered once, and its
// own warnings and errors kept off stderr and turned into the TavError the
// user sees, naming the file being written.

#include <filesystem>
#include <string>

// Registers GDAL's raster and vector drivers once per process. Thread-safe.
void registerGdalDrivers();

// While the object lives, GDAL's messages on this thread (GDAL keeps its error
// handlers per thread) are collected here instead of being printed.
class TGdalMessages {
public:
    explicit TGdalMessages(std::filesystem::path file);
    ~TGdalMessages();
    TGdalMessages(const TGdalMessages&) = delete;
    TGdalMessages& operator=(const TGdalMessages&) = delete;

    // Throws TavError "Не удалось записать файл «file»: <what> (<GDAL's last
    // error>)." unless `ok`.
    void require(bool ok, const std::string& what) const;
    // The same when GDAL has reported any error since the object was made (for
    // the calls that report failure only that way, such as closing a dataset).
    void requireNoError(const std::string& what) const { require(lastError_.empty(), what); }

    void collect(const char* message) { lastError_ = message && *message ? message : "ошибка GDAL"; }

private:
    std::filesystem::path file_;
    std::string lastError_;
};
