#pragma once

#include "core/files.h"
#include "core/namespaces.h"
#include "core/task.h"

/// The steps by which a downloaded file becomes a zip. The disk is written on a worker, and a failure fails the task.
/// Hold the `ExportTurn` around them.
namespace Vorn::GamesExport {

/// Makes the folder anew with this one file in it, and gives the file's path.
Task<std::string> WriteAlone(std::string folder, std::string fileName, Bytes bytes);
/// Takes the place of a zip that is already there.
Task<> Pack(std::string folder, std::string zipPath);

/// The files of an export that was ready at a URL. A `name` comes from that URL, and is refused unless it is a plain
/// file name.
namespace ShareGameExport {

std::string TempFolder();
std::string TempPackingFolder();

/// For what is a zip already. Gives its path.
Task<std::string> SaveZip(Bytes bytes, std::string name);
/// Gives the path of the zip, which is named after the part of `name` before its first dot.
Task<std::string> PackAndSaveZip(Bytes bytes, std::string name);
/// Completes when the share sheet has closed.
Task<> Share(std::string path);
/// Deletes what `SaveZip` wrote.
void Clear();

}  // namespace ShareGameExport
}  // namespace Vorn::GamesExport
