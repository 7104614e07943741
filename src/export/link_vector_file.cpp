/*
 * Builds the features of one link, encodes them to bytes in memory and then replaces the target
 * file, so a refused link leaves an existing file as it was.
 */
#include "export/link_vector_file.h"

#include "export/export_failure.h"
#include "export/feature_file.h"
#include "export/link_features.h"
#include "io/text_file.h"

namespace {

// Results with a path length of zero count as not calculated.
bool isCalculated(const TLinkResults& results) { return results.pathLengthKm > 0; }

} // namespace

void writeLinkVectorFile(const std::filesystem::path& file, TVectorFormat format, const TInputData& input,
                         const TLinkResults& results)
{
    if (!isCalculated(results))
        throwExportFailure(file, "трасса не рассчитана");
    replaceFileContent(file, featureFileBytes(file, format, linkFeatures(input, results), "link"));
}
