/*
 * Creates a uniquely named hidden folder beside a target and deletes it with its contents in the
 * destructor.
 */
#include "io/private_folder.h"

#include <stdlib.h>

#include <string>

#include "base/tav_error.h"

TPrivateFolder::TPrivateFolder(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.parent_path();
    std::string name = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    // mkdtemp overwrites the six X characters in name itself, so path_ takes name only after the
    // call succeeds.
    if (::mkdtemp(name.data()) == nullptr)
        throw TavError("Не удалось записать файл «" + target.string() +
                       "»: не удалось создать временную папку в «" +
                       (folder.empty() ? std::string(".") : folder.string()) + "».");
    path_ = name;
}

TPrivateFolder::~TPrivateFolder()
{
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
