#pragma once

class CUser;

// A kernel user over the program folder's database, whose text views it only reads.
const CUser& BenchUser();
