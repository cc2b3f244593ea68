// The step-by-step explanations shown after a wrong answer in the plus and
// minus drills: crossing the ten up to 20, tens then ones up to 75.
#pragma once

void explain_plus_20(int a, int b);
void explain_minus_20(int a, int b);
void explain_plus_75(int a, int b);
void explain_minus_75(int a, int b);
