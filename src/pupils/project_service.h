// The teacher's service functions: creating and deleting projects and pupils.
#pragma once

void new_project();
void new_pupil();
void delete_project();
void delete_pupil();
