// Whole programs whose keys must compute what their BASIC lines mean, run
// through the real kv4 to the compilation report; the optimized listings
// were derived by hand and stepped through on the calculator's rules.
//
// SIGNLOOP: a minus after NOT (B = 2: line 30 does not jump, R = 1; the
//   WHILE ends with W = 3); steps that are no constant (3 2 1 gives
//   P = 321, 1 3 gives Q = 13); starts that DSZ cannot count (2.5 and 1.5
//   give U = 26.5; N = -3 runs once, and 2 TO 1 twice: V = 3). I lives in
//   register 14, which DSZ cannot be keyed with: its count-down from 2
//   takes the keys of a negative step.
// FNCALLS: comparisons and a loop limit that call FNC(N) = N!, written
//   with a FOR loop of its own, directly or through FND: every IF jumps
//   (R = 0), J = 7, W = 6. A call on the left of "<" or ">=" (lines 120
//   and 230) is computed first, as written.
// TEXTS: a FOR body that starts at a CHANGE line (A(3) = 44, A(5) = 46),
//   ASC of a text (N = 23), IF F% THEN GOTO, the tenth target of ON..GOTO
//   and an element of an array of 11 columns (M = T(1,10) = 23).
// SEED: RANDOMIZE keeps register 9 for its seed: the six variables begin
//   at register 10.
// FLAGJUMP: IF F% THEN GOTO after an earlier comparison tests the flag
//   F% (flag 0) and jumps to line 60: the program prints 2 only.
// LONGNUMS: DATA items and constants with more digits than the calculator
//   takes (11, or 9 before an exponent) keyed as 8 rounded digits with an
//   exponent: A = 9.87654E10, B = -1.2345679E-6, D = 1.2345679E10,
//   E = 1.2345679E10 + 1.2345679E-6; C (10 digits) and F (8 before the
//   exponent) keep their keys.
// PRINTS: after the deep arithmetic of line 10 every print line that loads
//   fewer than four quarters clears them first (line 20 prints "AB" alone,
//   not "AB   PPPPP"); under a FIX or ENG image text is keyed with the
//   format off and numbers with it on (line 50 prints "   AB", line 60
//   " AB", line 70 the label "L=").
// HELDREG: a register that a statement holds across a call keeps its
//   value. FNA's body stores into B(1) through register 3, FNB's swaps
//   B(2) and B(3) through register 2, FNC calls FNA: the element targets
//   of lines 100 and 210 and the first element of the SWAP of line 150
//   wait on the function stack; line 190, whose FNB writes no register 3,
//   keeps register 3. It prints 6, 3, 6, 7, 5, 4, 9 and 4.
// FLAGXT: 19 jump targets, so that line 230, where the jump on flag 0 of
//   line 210 lands, has the label X:T: the optimizer leaves the flag and
//   the label of INV IFF 00 X:T as they are. It prints 1, 7 and 9.
// EXPONENTS: constants written from their point with a negative exponent
//   (.5E-3, -.25E-2, .8E-36, .05E-3) keyed as from "0." (line 50 prints
//   0.5), in DATA and in expressions; constants inside the calculator's
//   range written with a longer exponent keyed from their value: C =
//   0.001E102 is 1E99, D = -1000E-102 is -1E-99, H = 1E99 - 1E-99; G keeps
//   the keys of 0.5E-3 and .5E3.
// COUNTDN: a count-down loop whose body changes its variable (K = 3 - 3,
//   then NEXT makes it -1 and ends the loop: it prints -1) takes the keys
//   of a negative step; one whose subroutine writes another variable
//   keeps DSZ on its one-digit register (N = 2 + 1: it prints 3).
// COUNTR10: RND puts the variables from register 10: the count-down of I
//   in register 10 takes the keys of a negative step, as DSZ takes one
//   digit.
// ONEDIGIT: a one-line function whose body is one digit: its hidden
//   variable's store is written STO 04 before the digit 3, which STO 4 3
//   would key as STO 43 (B = 3 * 2 = 6).
// LABELS62: 62 jump targets: the labels pass over the keys that no single
//   key gives (PG*, EX*, PD*, ST*, RC*, SM*, HIR, GO*, OP*): target 44 is
//   GTO, target 45 "*", target 62 PI.
// POWERS: powers chain from the left, and a power of 2 is a square only
//   where its left operand is the display's value. It prints 64 (2^3^2),
//   81, 2 (2^0.5^2), 96, 4, 729 (3^(1+2)^2), 89 and 64 (2**3**2): after
//   another power waiting at its level the exponent 2 stays a power.
// EMPTYTXT: CHANGE of an array into a text tests the count in element 0
//   before the first element: with N(0) = 0, B$ is the empty text 0 and
//   line 50 prints an empty line, not "A"; with N(0) = 2, C$ is "AB"
//   (1314).
// READSUB: READ into an element whose subscript calls a function that
//   READs (FNR) or RESTOREs (FNS): the subscript's call comes first, then
//   the pointer advances to the item the element takes. D(1) = 2 (FNR
//   read 1), E = 3, D(3) = 1 (the first item after the RESTORE).
// CALLS: line 110 runs a chain of six calls, the most the calculator's
//   return addresses hold: FNE calls FND ... calls FNA, which calls the
//   access routine of A. It prints 15.
// STACK6: six two-argument functions, each calling the one before with
//   its own arguments: line 110 keeps six first arguments on the function
//   stack at once, in registers 25 to 30, so the partition covers register
//   30 (4 OP 17; five registers would have given 3). It prints 12.
// PRINTFN: FNP prints a line of its own: called where its PRINT clears no
//   label, loaded quarter or image of the caller (a number printed alone,
//   the first item of a text line, a LET), it prints HI before the
//   caller's line each time: HI, 6, HI, "    B   AB", HI and Y= 10.
// ONCE: FNC adds 1 to K and returns K + X. A LET of several targets
//   calls it once (line 100: A = B = 1; line 110: D(1) = D(2) = 12, the
//   value kept in register 2 while the second subscript is computed); a
//   comparison whose right operand calls it reads its left operand K
//   first (line 120: 2 is not 3, so R = 1), in WHILE too (line 140 runs
//   its body while K, read before the call, is below (K + 1) / 2 + 2:
//   for K = 3 and 4, W = 2). It prints 1, 1, 12, 12, 1 and 2.
// STATE: the calculator's state that outlasts a statement. SQR(-4) makes
//   the display flash; the element stores of lines 40, 50 and 90, the join
//   of line 60 and ASC of line 70 key no CE, so line 80 prints Y = 2 with
//   the printer's error mark. The join keeps the first 10 digits: C$ is
//   "ABCDE" (1314151617: line 120 does not jump) and A = 13. CHANGE joins
//   at most 5 elements: with N(0) = 6, T$ is "A" and four blanks
//   (1300000000, N(6) = 22 left out), which line 110 prints. With 1.5E3
//   typed at the INPUT of line 130, INV EE ends the scientific display and
//   line 140 prints ABCDEFGHIJ whole. CLEAR calls the stack set-up
//   routine, which clears F% (flag 0): line 160 does not jump back.
// IMAGES: images of other characters than "#" count each character as
//   written, the blank in line 95 left out: minus signs (FIX 4, not FIX 9
//   as when "--" was taken for a change of sign), "**" and "*-" before
//   "^^^" (ENG FIX 7), letters from the first character on (FIX 8),
//   digits with a comma (FIX 5), "$" before a minus (FIX 6). X = 1.5
//   prints 1.5000, 1.5000000 00, 1.50000000, 1.50000 and 1.500000.
// FNLOOP: a count-down loop inside FNM whose variable is FNM's own
//   parameter X (its hidden variable in register 4), which the body
//   lowers by 0.25: NEXT takes the keys of a negative step (X 3, 1.75,
//   then 0.5 ends the loop), so FNM counts 2 and line 90 prints 2; DSZ
//   would have run the body a third time.
// GOSUBFN: FNC's body GOSUBs to line 20, which stores B(1) through
//   register 3: line 100 keeps A(2)'s address on the function stack while
//   FNC runs, as it does for a function that writes register 3 itself.
//   It prints 5 and 7 (with the address in register 3, FNC's value would
//   have gone into B(1): 0 and 5).
// GOSUBEND: the same with the subroutine at the end of the program, below
//   the function and its caller: pass two measures it before it
//   translates line 100, which keeps A(2)'s address on the function stack
//   too. It prints 5 and 7.
// MOVEDARR: the first array answered 8 (registers 8 to 11): the second is
//   offered 12, the register after it, and its default is taken. A(0) in
//   register 8 and B(0) in register 12 stay apart: it prints 1. The stack
//   follows in 16 to 20 (3 OP 17).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/kv4_runner.h"

namespace zyl59::test {
namespace {

// A fixture file of this test's folder, with CR LF line ends.
std::string fixture(const std::string& name) {
  return read_crlf_file(std::string(COMPUTED_FIXTURES) + "/" + name);
}

TEST(ComputedProgramTest, Kv4WritesTheKeysAndTheReport) {
  struct Report {
    const char* name;
    const char* keys;  // entry point, register base, memory areas
    const char* steps;
    const char* partition;
    const char* start;
  };
  const Report reports[] = {
      {"SIGNLOOP", "\n\n", " Number of steps occupied     : 256",
       " Partition for data registers : 3 OP 17 with 720 steps available.", "RAD CMS SBR PRT"},
      {"FNCALLS", "\n\n", " Number of steps occupied     : 247",
       " Partition for data registers : 2 OP 17 with 800 steps available.", "RAD CMS SBR PRT"},
      {"TEXTS", "\n\n\n\n", " Number of steps occupied     : 245",
       " Partition for data registers : 6 OP 17 with 480 steps available.", "RAD CMS SBR DSZ"},
      {"SEED", "\n\n", " Number of steps occupied     : 70",
       " Partition for data registers : 3 OP 17 with 720 steps available.", "RAD CMS SBR PRT"},
      {"FLAGJUMP", "\n\n", " Number of steps occupied     : 58",
       " Partition for data registers : 2 OP 17 with 800 steps available.", "RAD CMS SBR PRT"},
      {"LONGNUMS", "\n\n\n", " Number of steps occupied     : 187",
       " Partition for data registers : 2 OP 17 with 800 steps available.",
       "RAD CMS SBR PRT E' [to initialize DATA]"},
      {"PRINTS", "\n\n", " Number of steps occupied     : 276",
       " Partition for data registers : 2 OP 17 with 800 steps available.", "RAD CMS SBR PRT"},
      {"HELDREG", "\n\n\n\n", " Number of steps occupied     : 307",
       " Partition for data registers : 3 OP 17 with 720 steps available.", "RAD CMS SBR DSZ"},
      {"FLAGXT", "\n\n", " Number of steps occupied     : 119",
       " Partition for data registers : 1 OP 17 with 880 steps available.", "RAD CMS SBR PRT"},
      {"EXPONENTS", "\n\n\n", " Number of steps occupied     : 217",
       " Partition for data registers : 3 OP 17 with 720 steps available.",
       "RAD CMS SBR PRT E' [to initialize DATA]"},
      {"COUNTDN", "\n\n", " Number of steps occupied     : 84",
       " Partition for data registers : 2 OP 17 with 800 steps available.", "RAD CMS SBR PRT"},
      {"COUNTR10", "\n\n", " Number of steps occupied     : 62",
       " Partition for data registers : 2 OP 17 with 800 steps available.", "RAD CMS SBR PRT"},
      {"ONEDIGIT", "\n\n", " Number of steps occupied     : 53",
       " Partition for data registers : 2 OP 17 with 800 steps available.", "RAD CMS SBR PRT"},
      {"LABELS62", "\n\n", " Number of steps occupied     : 276",
       " Partition for data registers : 1 OP 17 with 880 steps available.", "RAD CMS SBR PRT"},
      {"POWERS", "\n\n", " Number of steps occupied     : 126",
       " Partition for data registers : 2 OP 17 with 800 steps available.", "RAD CMS SBR PRT"},
      {"EMPTYTXT", "\n\n\n", " Number of steps occupied     : 230",
       " Partition for data registers : 2 OP 17 with 800 steps available.", "RAD CMS SBR ADV"},
      {"READSUB", "\n\n\n\n", " Number of steps occupied     : 169",
       " Partition for data registers : 3 OP 17 with 720 steps available.",
       "RAD CMS SBR ADV E' [to initialize DATA]"},
      {"CALLS", "\n\n\n", " Number of steps occupied     : 132",
       " Partition for data registers : 2 OP 17 with 800 steps available.", "RAD CMS SBR ADV"},
      {"STACK6", "\n\n\n", " Number of steps occupied     : 215",
       " Partition for data registers : 4 OP 17 with 640 steps available.", "RAD CMS SBR ADV"},
      {"PRINTFN", "\n\n", " Number of steps occupied     : 120",
       " Partition for data registers : 2 OP 17 with 800 steps available.", "RAD CMS SBR PRT"},
      {"ONCE", "\n\n\n", " Number of steps occupied     : 181",
       " Partition for data registers : 3 OP 17 with 720 steps available.", "RAD CMS SBR ADV"},
      {"STATE", "\n\n\n", " Number of steps occupied     : 313",
       " Partition for data registers : 3 OP 17 with 720 steps available.", "RAD CMS SBR ADV"},
      {"IMAGES", "\n\n", " Number of steps occupied     : 90",
       " Partition for data registers : 1 OP 17 with 880 steps available.", "RAD CMS SBR PRT"},
      {"FNLOOP", "\n\n", " Number of steps occupied     : 80",
       " Partition for data registers : 2 OP 17 with 800 steps available.", "RAD CMS SBR PRT"},
      {"GOSUBFN", "\n\n\n\n", " Number of steps occupied     : 130",
       " Partition for data registers : 4 OP 17 with 640 steps available.", "RAD CMS SBR DSZ"},
      {"GOSUBEND", "\n\n\n\n", " Number of steps occupied     : 131",
       " Partition for data registers : 4 OP 17 with 640 steps available.", "RAD CMS SBR DSZ"},
      {"MOVEDARR", "\n\n8\n\n", " Number of steps occupied     : 87",
       " Partition for data registers : 3 OP 17 with 720 steps available.", "RAD CMS SBR DSZ"},
  };
  const std::string indent(24, ' ');
  for (const Report& rep : reports) {
    Kv4Folder f;
    f.write(std::string(rep.name) + ".BAS", fixture(std::string(rep.name) + ".BAS"));
    const auto r = f.run({rep.name, "/50"}, rep.keys);
    EXPECT_EQ(r.status, 0) << rep.name << "\n" << r.text();
    EXPECT_EQ(r.file(std::string(rep.name) + ".SOA"), fixture(std::string(rep.name) + ".SOA"))
        << rep.name;
    const std::string rule(62, '-');
    const std::string want = rule + "\n Program                      : " + rep.name + "\n" +
                             rep.steps + "\n" + rep.partition +
                             "\n For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]\n" +
                             indent + rep.start + "\n" + indent + "GTO A R/S\n" + rule;
    EXPECT_NE(r.text().find(want), std::string::npos) << rep.name << "\n" << r.text();
  }
}

}  // namespace
}  // namespace zyl59::test
