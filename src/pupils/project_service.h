// The teacher's service functions: creating and deleting projects and pupils.
//
// Every change of a list is one read-change-write under the list's lock
// (list_lock.h), and the list is replaced whole, so two teachers working on
// one shared folder lose no entry and a failure leaves the old list.
#pragma once

#include <string>

// Result of make_folder and name_in_list.
extern bool FolderExisted;

// A new project: its entry first in the project list, its folder with
// KLASSE2, KLASSE3, KLASSE4, SCHUELER and a pupil list with the guest.
void new_project();
// New pupils of the logged-in project, one after the other until ESC.
void new_pupil();
// Takes an entry out of the project list or the pupil list; folders and
// pupil files stay on disk.
void delete_project();
void delete_pupil();

// FolderExisted: the name, upper-cased, equals the upper-cased name of
// some slot 1..199 of the selection list, empty slots included (so an
// empty name always counts as taken).
void name_in_list(const std::string& name);

// In folder: FolderExisted when an entry (folder or file) of that name is
// there, whatever its case; otherwise the folder is made, named in upper case.
void make_folder(const std::string& folder, const std::string& name);
