// The start of a pupil's login period: login, the pupil's file paths,
// logging switched on, the greeting and the offers.
#pragma once

void start_login_period();
