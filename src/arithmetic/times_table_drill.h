// "Kleines Einmaleins": all 81 products of the small multiplication table.
#pragma once

void run_times_table_drill();
