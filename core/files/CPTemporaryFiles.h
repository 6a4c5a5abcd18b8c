// The temporary files of whole-file rewrites: a rewrite of "<folder>/<name>" writes
// "<folder>/.<name>.XXXXXX" (hidden, the name cut to 200 bytes on a character) and
// renames it over the target. A rewrite cut short by a kill leaves its temporary; the
// document's next opening removes it.
#pragma once

#include <string>

// The part of a name a temporary's name keeps: at most 200 bytes, cut on a character.
std::string CPTemporaryNamePart(std::string name);
// Whether the six characters at the end of name are a temporary's suffix (letters and
// digits); false for a shorter name.
bool CPEndsWithTemporarySuffix(const std::string& name);
// The mkstemp pattern of a rewrite of path.
std::string CPTemporaryPatternFor(const std::string& path);
// Whether fileName (a name alone) is a temporary of a rewrite of the file named target.
bool CPIsTemporaryOf(const std::string& fileName, const std::string& target);
// Removes the temporaries left beside path by rewrites of it and of its side file
// ("<path>.rsrc"); the number removed. Only regular files of this user are removed. Call
// it only while holding the document open for writing (its lock keeps every other
// writer out, so no temporary of it can be in use).
int CPRemoveStaleTemporaries(const std::string& path);

// Marks the descriptor of a temporary being written as in use (an advisory lock that
// lasts while it is open); the removal of orphans passes such a temporary over.
void CPLockTemporary(int fd);
// Removes the temporaries left in folder by writes of documents whose name ends with
// extension ("<folder>/.<name><extension>.XXXXXX", and those of their side files) that a
// kill cut short: of a creation, when the document is not there (a temporary another
// writer still holds stays); of a rewrite, when no one holds the document open for
// writing. Only regular files of this user are removed. The number removed.
int CPRemoveOrphanTemporaries(const std::string& folder, const std::string& extension);
