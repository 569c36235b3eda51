/*
 * Hands the arguments after the program name to Run and returns its status.
 */
#include "tools/save/SaveTool.h"

#include <iostream>

int main(int argc, char** argv)
{
    return tools::SaveTool::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
