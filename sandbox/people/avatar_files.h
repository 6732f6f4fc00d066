#pragma once

#include "person.h"

namespace People {

/// Writes a person's files, in every format that the backend offers, into `served/people/<id>`.
void WriteServedPerson(const Path& output, const SourceData& data, const BodyTemplate& bodyTemplate,
                       const PersonRecipe& recipe, const Person& person);

/// Writes `served/people/people.json`, which names each person's file for each format.
void WritePeopleIndex(const Path& output);

/// Writes the avatar that ships in the app, the template of the face's blend shapes, and that avatar's downloads.
void WriteDefaultPerson(const Path& output, const SourceData& data, const BodyTemplate& bodyTemplate,
                        const Person& person);

/// The folder of the default avatar in the content network's catalogue.
Path CatalogueAvatarFolder(const Path& output);

}  // namespace People
